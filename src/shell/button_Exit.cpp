#include "shell/button_Exit.h"

#include "cloud/GameServiceManager.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/DataManager.h"

std::string button_Exit::QuestionFor(int r) {
    if (r <= 20) return "게임을 종료하실 겁니까? 정말로요?";
    if (r <= 40) return "진짜로 게임 끄실거에요?";
    if (r <= 60) return "당신은 이게임을 끌지 말지 고민을 하게됩니다...";
    if (r <= 80) return "이 게임을 끄는 것을 후회하지 않으실 겁니까?";
    return "게임을 빨리 깰겁니까, 끄실겁니까";
}

void button_Exit::Random_Text() {
    Random_exit = engine::Random::Range(1, 101);
    exit_string = QuestionFor(Random_exit);
}

void button_Exit::PressKey(int nKey) {
    if (nKey == 1) {
        if (DataManager::instance) DataManager::instance->SaveAll();
        // The sign-out goes first; the game services close the game once it is through.
        if (GameServiceManager::instance) GameServiceManager::instance->QuitGame();
        else engine::Application::Quit();
    } else if (nKey == 2) {
        if (_Main_Menu) _Main_Menu->SetActive(true);
        if (_Exit) _Exit->SetActive(false);
    }
}

void button_Exit::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "button_Exit", index, _Main_Menu);
    METRO_FIELD(reg, "button_Exit", index, _Exit);
    METRO_METHOD(reg, "button_Exit", index, PressKey);
    reg.AddHandler("button_Exit", index, "Random_Text", 0, [](const std::vector<engine::Arg>&) { Random_Text(); });
}
