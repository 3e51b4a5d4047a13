#include "shell/Help_Controller.h"
#include "platform/Registry.h"

namespace {
void Set(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void Help_Controller::PressKey(int nKey) {
    switch (nKey) {
        case 0:
            Set(Help_Menu, false);
            // Escape closes the help from any page: the next opening starts at the index.
            PressKey_Main(3);
            PressKey_condition(2);
            PressKey_recommend(1);
            PressKey_QnA(0);
            break;
        case 1: Set(Main_Help_group, true); break;
        case 2: Set(condition_Help_group, true); break;
        case 3: Set(recommend_Help_group, true); break;
        case 4: Set(QnA_image, true); break;
        default: break;
    }
    ShowTopicsWhenNoPage();
}

void Help_Controller::ShowTopicsWhenNoPage() {
    bool page = false;
    for (auto* g : {Main_Help_group, condition_Help_group, recommend_Help_group, QnA_image})
        page = page || (g && g->activeSelf());
    Set(topicsWindow, !page);
}

void Help_Controller::PressKey_Main(int nKey) {
    if (nKey == 1) Set(main1_image, false);
    else if (nKey == 2) Set(main2_image, false);
    else if (nKey == 3) {
        Set(main1_image, true);
        Set(main2_image, true);
        Set(Main_Help_group, false);
    }
    ShowTopicsWhenNoPage();
}

void Help_Controller::PressKey_condition(int nKey) {
    if (nKey == 1) Set(condition1_image, false);
    else if (nKey == 2) {
        Set(condition1_image, true);
        Set(condition_Help_group, false);
    }
    ShowTopicsWhenNoPage();
}

void Help_Controller::PressKey_recommend(int nKey) {
    if (nKey == 1) Set(recommend_Help_group, false);
    ShowTopicsWhenNoPage();
}

void Help_Controller::PressKey_QnA(int nKey) {
    if (nKey == 0) Set(QnA_image, false);
    ShowTopicsWhenNoPage();
}

void Help_Controller::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "Help_Controller", index, Help_Menu);
    METRO_FIELD(reg, "Help_Controller", index, topicsWindow);
    METRO_FIELD(reg, "Help_Controller", index, Main_Help_group);
    METRO_FIELD(reg, "Help_Controller", index, condition_Help_group);
    METRO_FIELD(reg, "Help_Controller", index, recommend_Help_group);
    METRO_FIELD(reg, "Help_Controller", index, main1_image);
    METRO_FIELD(reg, "Help_Controller", index, main2_image);
    METRO_FIELD(reg, "Help_Controller", index, condition1_image);
    METRO_FIELD(reg, "Help_Controller", index, QnA_image);
    METRO_METHOD(reg, "Help_Controller", index, PressKey);
    METRO_METHOD(reg, "Help_Controller", index, PressKey_Main);
    METRO_METHOD(reg, "Help_Controller", index, PressKey_condition);
    METRO_METHOD(reg, "Help_Controller", index, PressKey_recommend);
    METRO_METHOD(reg, "Help_Controller", index, PressKey_QnA);
}
