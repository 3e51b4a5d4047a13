#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Image.h"

namespace engine {
class Registry;
}
class Company_Peace_Controller;
class condition_Sanitory_Controller;
class PeaceManager;
class SanitoryManager;
class RentManager;

// Colours the purchase buttons of the condition and rent panels: white when the purchase can
// go through now, Gray when it cannot.
class ButtonColor_Controller3 : public engine::Behaviour {
public:
    std::vector<engine::Image*> sanitoryPurchaseButtons;  // the cleaning items, campaign last
    std::vector<engine::Image*> peacePuechaseButtons;     // the safety items, campaign last
    std::vector<engine::Image*> facilityImgs;             // the rent menu's facility buttons, by kind
    engine::Color Gray = engine::Color::Gray();
    Company_Peace_Controller* company_Peace_Controller = nullptr;
    ::condition_Sanitory_Controller* condition_Sanitory_Controller = nullptr;
    PeaceManager* button_Peace = nullptr;
    SanitoryManager* button_Sanitory = nullptr;
    RentManager* rentManager = nullptr;

    void Register(engine::Registry& reg, int index = -1);

    void SetPeace();
    void SetSanitory();
    // A facility's button is white when the money covers its price and a place is free.
    void SetRent();
};
