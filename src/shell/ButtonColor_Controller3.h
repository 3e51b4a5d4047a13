#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Image.h"

namespace engine {
class Registry;
}
class RentManager;

// Colours the purchase buttons of the condition panels: white when the purchase can go
// through now, Gray when it cannot.
class ButtonColor_Controller3 : public engine::Behaviour {
public:
    std::vector<engine::Image*> facilityImgs;  // the rent menu's facility buttons, by kind
    engine::Color Gray = engine::Color::Gray();
    RentManager* rentManager = nullptr;

    void Register(engine::Registry& reg, int index = -1);

    // A facility's button is white when the money covers its price and a place is free.
    void SetRent();
};
