#pragma once
#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Vector2.h"

namespace engine {
class Registry;
}

class MessageManager;

// The main screen's frame: the sliding main and asset menus, the save, option and help
// buttons, and the back key: it closes the topmost popup or panel, or with nothing open asks
// whether to quit. Keeps the screen from sleeping.
class ButtonController : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    engine::Animation* MainMenu_ani = nullptr;
    engine::Animation* AssetMenu_ani = nullptr;
    engine::GameObject* MainMenu = nullptr;  // its rect is what slides
    engine::GameObject* AssetMenu = nullptr;
    engine::GameObject* Exit = nullptr;
    engine::GameObject* Option_Menu = nullptr;
    engine::GameObject* Help_Menu = nullptr;
    MessageManager* messageManager = nullptr;
    engine::AudioSource* buttonsound_source = nullptr;
    std::string butonsound_clip = "button.wav";
    engine::Text* Exit_text = nullptr;

    static constexpr engine::Vector2 kMainMenuClosed{-270, -90};
    static constexpr engine::Vector2 kAssetMenuClosed{270, -90};

    void Start() override;
    // 0/1 open/close the main menu, 2/3 the asset menu.
    void OpenMenu(int nkey);
    // 2 saves, 3 opens the options, 14 the help.
    void PressKey(int nKey);

private:
    engine::Routine WatchBackKey();
    void OpenExit();
    engine::Routine PlaceLater(engine::GameObject* menu, engine::Vector2 pos, float delay);
    void PlayButtonSound();

    engine::Coroutine mainPlace, assetPlace;
    // The side menus slid shut, last first, as the OpenMenu keys that bring each back: Escape
    // with nothing open brings the last one back before it asks whether to quit.
    std::vector<int> closedMenus_;
    void NoteClosed(int reopenKey, bool closed);
};
