#pragma once
#include "platform/Animation.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}

// Navigation of the vehicle-base status panel: the Busan, Daegu and metropolitan pages and
// the drawer of the other lines.
class condition_VehicleBase_button : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    engine::GameObject* Busan_Menu = nullptr;
    engine::GameObject* condition_vechicle_Menu = nullptr;
    engine::GameObject* Daegu_Menu = nullptr;
    engine::GameObject* MP2_Menu = nullptr;
    engine::Animation* OtherLines_ani = nullptr;
    engine::Text* other_text = nullptr;

    void Start() override;
    void PressKey(int nKey);
    void DownMenu();
    bool IsDowned() const { return isdowned; }

private:
    bool isdowned = false;
};
