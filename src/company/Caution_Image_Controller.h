#pragma once
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace engine {
class Registry;
}
class Company_Peace_Controller;
class condition_Sanitory_Controller;

// The caution and warning signs over the station, from the peace and sanitation conditions.
// The conditions change only in their checks, which call Refresh, so nothing polls each frame.
class Caution_Image_Controller : public engine::Behaviour {
public:
    ::condition_Sanitory_Controller* condition_Sanitory_Controller = nullptr;
    Company_Peace_Controller* peace_Controller = nullptr;
    engine::GameObject* caution_image = nullptr;
    engine::GameObject* warning_image = nullptr;

    void Register(engine::Registry& reg, int index = -1);
    void Start() override;
    void Refresh();
};
