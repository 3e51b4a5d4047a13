#include "shell/StatusBoardManager.h"

#include "platform/Engine.h"
#include "platform/Registry.h"

using namespace engine;

void StatusBoardManager::PlayFrom(Animation* anim, const char* clip, bool fromEnd) {
    if (!anim) return;
    if (auto* s = (*anim)[clip]) {
        s->time = fromEnd ? s->length() : 0;
        s->speed = fromEnd ? -1 : 1;
    }
    anim->Play(clip);
}

Routine StatusBoardManager::WhenStopped(Animation* anim, AnimationCallback callback) {
    co_await engine::WaitForClip{anim};
    callback();
}

void StatusBoardManager::SetStatusBoard() {
    if (!statusBoardAni || !statusBoardButton) return;
    statusBoardButton->interactable = false;
    GameObject* board = statusBoardAni->gameObject;
    if (board->activeSelf()) {
        if (statusBoardButtonText) statusBoardButtonText->text = "현황판 열기";
        PlayFrom(statusBoardAni, "StateBoard", true);
        StartCoroutine(WhenStopped(statusBoardAni, [this, board] {
            board->SetActive(false);
            statusBoardButton->interactable = true;
        }));
    } else {
        if (statusBoardButtonText) statusBoardButtonText->text = "현황판 닫기";
        board->SetActive(true);
        PlayFrom(statusBoardAni, "StateBoard", false);
        StartCoroutine(WhenStopped(statusBoardAni, [this] { statusBoardButton->interactable = true; }));
    }
}

void StatusBoardManager::SetSwitchButtons(bool on) {
    for (auto* b : switchBoardButtons)
        if (b) b->interactable = on;
}

void StatusBoardManager::SetSwitchBoard(int board) {
    if (board == currentBoard) return;
    if (board < 0 || static_cast<size_t>(board) >= statusBoards.size()) return;
    PlayFrom(stageBoardFadeAni, "StateBoardFade", false);
    waitingBoard = board;
    SetSwitchButtons(false);
    StartCoroutine(WhenStopped(stageBoardFadeAni, [this] {
        auto show = [this](int i, bool on) {
            if (i >= 0 && static_cast<size_t>(i) < statusBoards.size() && statusBoards[static_cast<size_t>(i)])
                statusBoards[static_cast<size_t>(i)]->SetActive(on);
        };
        show(currentBoard, false);
        show(waitingBoard, true);
        currentBoard = waitingBoard;
        PlayFrom(stageBoardFadeAni, "StateBoardFade", true);
        SetSwitchButtons(true);
    }));
}

void StatusBoardManager::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "StatusBoardManager", index, statusBoardAni);
    METRO_FIELD(reg, "StatusBoardManager", index, statusBoardButton);
    METRO_FIELD(reg, "StatusBoardManager", index, statusBoardButtonText);
    METRO_FIELD(reg, "StatusBoardManager", index, stageBoardFadeAni);
    METRO_FIELD_LIST(reg, "StatusBoardManager", index, statusBoards);
    METRO_FIELD_LIST(reg, "StatusBoardManager", index, switchBoardButtons);
    METRO_METHOD(reg, "StatusBoardManager", index, SetStatusBoard);
    METRO_METHOD(reg, "StatusBoardManager", index, SetSwitchBoard);
}
