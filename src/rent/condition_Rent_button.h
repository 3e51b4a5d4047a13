#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}
class button_Rent;
class AcceptRent_Controller;
class AddRent_Controller;

// The rent status panel: tenants against rent space, facilities against the station-based
// allowance, rent space against its limit, and the shops of each kind.
class condition_Rent_button : public engine::Behaviour {
public:
    std::vector<engine::Text*> facilityConditionTexts;
    engine::Text* Max_val_text = nullptr;
    engine::Text* Total_text = nullptr;
    std::vector<engine::Text*> rentConditionTexts;
    engine::GameObject* condition_RentMenu = nullptr;
    button_Rent* rent = nullptr;
    AcceptRent_Controller* acceptRent_Controller = nullptr;
    AddRent_Controller* addRent_Controller = nullptr;

    void Register(engine::Registry& reg, int index = -1);

    void UpdateText();
};
