#pragma once
#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"
#include "platform/GameObject.h"

namespace engine {
class Registry;
}
class MessageManager;

// The balance-update notice: shown until the player has closed it once (preference
// "Balance_updated" = 2).
class Update_Reset : public engine::Behaviour {
public:
    static constexpr const char* kKey = "Balance_updated";
    void Register(engine::Registry& reg, int index = -1);
    engine::GameObject* Update_Reset_Menu = nullptr;
    engine::GameObject* Check_Reset_Menu = nullptr;
    MessageManager* messageManager = nullptr;
    METRO_CLASS_VALUE(Update_Reset, int, balace_updated, 0);

    void Start() override;
    void SaveUpdated();
    // 0 shows the details, 1 closes the notice (and remembers it was seen), 3 closes both.
    void PressKey(int nKey);
};
