#pragma once
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace engine {
class Registry;
}

// The help pages. Pages of a group are stacked; turning a page hides the one on top.
class Help_Controller : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    engine::GameObject* Help_Menu = nullptr;
    // The topic list's own window: hidden while a topic's pages are up, so a short page does
    // not sit on a larger empty window.
    engine::GameObject* topicsWindow = nullptr;
    engine::GameObject* Main_Help_group = nullptr;
    engine::GameObject* condition_Help_group = nullptr;
    engine::GameObject* recommend_Help_group = nullptr;
    engine::GameObject* main1_image = nullptr;
    engine::GameObject* main2_image = nullptr;
    engine::GameObject* condition1_image = nullptr;
    engine::GameObject* QnA_image = nullptr;

    void PressKey(int nKey);
    void PressKey_Main(int nKey);
    void PressKey_condition(int nKey);
    void PressKey_recommend(int nKey);
    void PressKey_QnA(int nKey);

private:
    void ShowTopicsWhenNoPage();
};
