#include "shell/button_Reset.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "migrations/DataConverter.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/SaveBackup.h"
#include "state/SaveFiles.h"
#include "ui/MessageManager.h"

void button_Reset::PressKey(int nKey) {
    switch (nKey) {
        case 0:
            if (CheckReset_Menu) CheckReset_Menu->SetActive(true);
            break;
        case 1:
            if (Reset_Menu) Reset_Menu->SetActive(false);
            break;
        case 2:
            // Only reachable from the confirmation, never from the first menu.
            if (CheckReset_Menu && CheckReset_Menu->activeInHierarchy()) ResetGame();
            break;
        case 3:
            if (Reset_Menu) Reset_Menu->SetActive(false);
            if (CheckReset_Menu) CheckReset_Menu->SetActive(false);
            break;
        default: break;
    }
}

void button_Reset::ResetGame() {
    const std::string& folder = engine::Application::persistentDataPath();
    std::string error;
    lastBackup = SaveBackup::Write(folder, "reset", engine::Engine::Get().LocalNowTicks(), &error);
    if (!error.empty()) {
        engine::Debug::Log("reset: refused, the save could not be backed up: " + error);
        if (messageManager) messageManager->ShowMessage("백업에 실패해서 초기화하지 않았습니다.", 2);
        return;
    }
    // Before the files go: a start that finds no save must not bring back the old preference
    // entries (money, cards, event flags) into the new game.
    DataConverter::RetireOldEntries();
    for (auto name : {SaveFiles::kGeneralFileName, SaveFiles::kLineFileName}) {
        std::error_code ec;
        std::filesystem::remove(folder + std::string(name), ec);
        if (ec) {
            engine::Debug::Log("reset: " + std::string(name) + " could not be removed: " + ec.message());
            if (messageManager) messageManager->ShowMessage("저장 파일을 지우지 못했습니다.", 2);
            return;
        }
    }
    engine::Debug::Log("reset: the save was backed up to " +
                       (lastBackup.empty() ? std::string("(nothing to copy)") : lastBackup) +
                       " and erased; a new game starts");
    engine::Application::ReloadScene();
}

void button_Reset::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "button_Reset", index, Yes);
    METRO_FIELD(reg, "button_Reset", index, No);
    METRO_FIELD(reg, "button_Reset", index, Reset_Menu);
    METRO_FIELD(reg, "button_Reset", index, CheckReset_Menu);
    METRO_METHOD(reg, "button_Reset", index, PressKey);
}
