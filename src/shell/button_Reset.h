#pragma once
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace engine {
class Registry;
}
class MessageManager;

// The reset menu. Starting over takes two explicit presses (the menu, then its confirmation),
// and the save files are copied to the backups folder before anything is erased; when the
// copy fails nothing is erased.
class button_Reset : public engine::Behaviour {
public:
    void Register(engine::Registry& reg, int index = -1);
    engine::GameObject* Yes = nullptr;
    engine::GameObject* No = nullptr;
    engine::GameObject* Reset_Menu = nullptr;
    engine::GameObject* CheckReset_Menu = nullptr;
    MessageManager* messageManager = nullptr;

    // 0 asks for confirmation, 1 closes the menu, 2 (the confirmation's "초기화") backs up,
    // erases the save and starts a new game, 3 closes both.
    void PressKey(int nKey);
    // The backup folder of the last reset ("" when none ran or it failed).
    std::string lastBackup;

private:
    void ResetGame();
};
