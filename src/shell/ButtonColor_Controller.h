#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Image.h"

// Colours the driver hire buttons by whether the money covers each grade's price.
class ButtonColor_Controller : public engine::Behaviour {
public:
    std::vector<engine::Image*> drivers;  // one per grade, from grade 0
    engine::Color Gray = engine::Color::Gray();

    void SetDriver();
};
