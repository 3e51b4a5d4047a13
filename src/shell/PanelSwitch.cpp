#include "shell/PanelSwitch.h"

#include "platform/Engine.h"

void PanelSwitch::Set(const std::string& path, bool on) {
    engine::GameObject* o = canvas ? canvas->Find(path) : nullptr;
    if (!o) {
        engine::Debug::Log("panel switch: no object Canvas/" + path);
        return;
    }
    o->SetActive(on);
}
