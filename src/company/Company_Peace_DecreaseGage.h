#pragma once
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace engine {
class Registry;
}
class PeaceManager;

// The second drain of the crime's tap gauge: 4 points every half second while the tap panel
// is shown.
class Company_Peace_DecreaseGage : public engine::Behaviour {
public:
    engine::GameObject* AfterAccept_Menu = nullptr;
    engine::GameObject* Increasing_Gage = nullptr;
    PeaceManager* peaceManager = nullptr;

    void Register(engine::Registry& reg, int index = -1);
    void Start() override;

private:
    engine::Routine Drain();
};
