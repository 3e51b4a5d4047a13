#include "shell/Resolution_Controller.h"

#include "platform/Engine.h"

void Resolution_Controller::Start() {
    width = engine::Screen::width();
    height = engine::Screen::height();
    fWidth = static_cast<float>(width);
    fHeight = static_cast<float>(height);
    engine::Screen::SetResolution(width, HeightFor(width), true);
}
