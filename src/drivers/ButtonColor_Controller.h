#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Image.h"

namespace engine {
class Registry;
}

// Colours the driver hire buttons by whether the money covers each grade's price.
class ButtonColor_Controller : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    std::vector<engine::Image*> drivers;  // one per grade, from grade 0
    engine::Color Gray = engine::Color::Gray();

    void SetDriver();
};
