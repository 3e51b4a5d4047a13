#pragma once
#include <functional>
#include <vector>

#include "platform/Animation.h"
#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}

// Run once a clip has stopped playing.
using AnimationCallback = std::function<void()>;

// The status board of the main screen: opens and closes with its clip, and switches its
// pages behind a fade. Its buttons are off while a clip runs so nothing overlaps.
class StatusBoardManager : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    engine::Animation* statusBoardAni = nullptr;  // its object is the board
    engine::Button* statusBoardButton = nullptr;
    engine::Text* statusBoardButtonText = nullptr;
    engine::Animation* stageBoardFadeAni = nullptr;
    std::vector<engine::GameObject*> statusBoards;
    std::vector<engine::Button*> switchBoardButtons;

    void SetStatusBoard();
    void SetSwitchBoard(int board);

    int CurrentBoard() const { return currentBoard; }

private:
    engine::Routine WhenStopped(engine::Animation* anim, AnimationCallback callback);
    void SetSwitchButtons(bool on);
    static void PlayFrom(engine::Animation* anim, const char* clip, bool fromEnd);

    int waitingBoard = 0;
    int currentBoard = 0;
};
