#include "shell/ButtonController.h"

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "shell/BackNavigation.h"
#include "shell/button_Exit.h"
#include "state/DataManager.h"
#include "ui/MessageManager.h"

using namespace engine;

void ButtonController::Start() {
    Screen::NeverSleep();
    StartCoroutine(WatchBackKey());
}

Routine ButtonController::WatchBackKey() {
    uint64_t seen = Input::BackKeyPresses();
    while (true) {
        // Each press acts once (a held key does not repeat); waiting on the condition lets
        // idle frames be skipped.
        co_await WaitUntil{[&seen] { return Input::BackKeyPresses() != seen; }};
        seen = Input::BackKeyPresses();
        // Back goes one step: the topmost popup or panel closes (the exit question too);
        // only with nothing open does it ask whether to quit.
        GameObject* canvas = Engine::Get().root().Find("Canvas");
        if (canvas && BackNavigation::Back(*canvas)) continue;
        // A side menu slid shut is one step back too, but not past a window that keeps Escape.
        if (!closedMenus_.empty() && (!canvas || !BackNavigation::Find(*canvas).window)) {
            OpenMenu(closedMenus_.back());
            continue;
        }
        OpenExit();
    }
}

void ButtonController::OpenExit() {
    button_Exit::Random_Text();
    if (Exit_text) Exit_text->text = button_Exit::exit_string;
    if (Exit) Exit->SetActive(true);
    if (Option_Menu) Option_Menu->SetActive(false);
}

Routine ButtonController::PlaceLater(GameObject* menu, Vector2 pos, float delay) {
    co_await WaitForSeconds{delay};
    if (menu) menu->rect.anchoredPosition = pos;
}

void ButtonController::NoteClosed(int reopenKey, bool closed) {
    std::erase(closedMenus_, reopenKey);
    if (closed) closedMenus_.push_back(reopenKey);
}

void ButtonController::OpenMenu(int nkey) {
    if (nkey >= 0 && nkey <= 3) NoteClosed(nkey & ~1, nkey & 1);
    switch (nkey) {
        case 0:
            // Opening again before the close has settled must not snap the menu shut afterwards.
            if (mainPlace) StopCoroutine(mainPlace);
            if (MainMenu_ani) MainMenu_ani->Play();
            break;
        case 1:
            if (MainMenu_ani) MainMenu_ani->CrossFade("MainMenuClose_ani");
            if (mainPlace) StopCoroutine(mainPlace);
            mainPlace = StartCoroutine(PlaceLater(MainMenu, kMainMenuClosed, 0.4f));
            break;
        case 2:
            if (assetPlace) StopCoroutine(assetPlace);
            if (AssetMenu_ani) AssetMenu_ani->Play();
            break;
        case 3:
            if (AssetMenu_ani) AssetMenu_ani->CrossFade("AssetMenuClose_ani");
            if (assetPlace) StopCoroutine(assetPlace);
            assetPlace = StartCoroutine(PlaceLater(AssetMenu, kAssetMenuClosed, 0.4f));
            break;
        default: break;
    }
}

void ButtonController::PlayButtonSound() {
    if (buttonsound_source) buttonsound_source->PlayOneShot(butonsound_clip);
}

void ButtonController::PressKey(int nKey) {
    if (nKey == 14) {
        if (Help_Menu) Help_Menu->SetActive(true);
        PlayButtonSound();
    } else if (nKey == 3) {
        if (Option_Menu) Option_Menu->SetActive(true);
        PlayButtonSound();
    } else if (nKey == 2) {
        if (DataManager::instance) DataManager::instance->SaveAll();
        if (messageManager) messageManager->ShowMessage("게임이 저장되었습니다.", 1);
    }
}

void ButtonController::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "ButtonController", index, MainMenu_ani);
    METRO_FIELD(reg, "ButtonController", index, AssetMenu_ani);
    METRO_FIELD(reg, "ButtonController", index, MainMenu);
    METRO_FIELD(reg, "ButtonController", index, AssetMenu);
    METRO_FIELD(reg, "ButtonController", index, Exit);
    METRO_FIELD(reg, "ButtonController", index, Option_Menu);
    METRO_FIELD(reg, "ButtonController", index, Help_Menu);
    METRO_FIELD(reg, "ButtonController", index, buttonsound_source);
    METRO_FIELD(reg, "ButtonController", index, Exit_text);
    METRO_METHOD(reg, "ButtonController", index, OpenMenu);
    METRO_METHOD(reg, "ButtonController", index, PressKey);
}
