#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"
#include "platform/GameObject.h"

namespace engine {
class Registry;
}

// The exit panel: a randomly chosen question, quit (after saving) or go back.
class button_Exit : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    engine::GameObject* _Main_Menu = nullptr;
    engine::GameObject* _Exit = nullptr;
    METRO_CLASS_VALUE(button_Exit, std::string, exit_string);
    METRO_CLASS_VALUE(button_Exit, int, Random_exit, 0);

    // Draws 1..100 and picks the question for that draw.
    static void Random_Text();
    // The question for a draw of 1..100.
    static std::string QuestionFor(int r);
    // 1 saves and quits, 2 returns to the game.
    void PressKey(int nKey);
};
