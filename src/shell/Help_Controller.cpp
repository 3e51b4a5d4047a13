#include "shell/Help_Controller.h"

namespace {
void Set(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void Help_Controller::PressKey(int nKey) {
    switch (nKey) {
        case 0: Set(Help_Menu, false); break;
        case 1: Set(Main_Help_group, true); break;
        case 2: Set(condition_Help_group, true); break;
        case 3: Set(recommend_Help_group, true); break;
        case 4: Set(QnA_image, true); break;
        default: break;
    }
}

void Help_Controller::PressKey_Main(int nKey) {
    if (nKey == 1) Set(main1_image, false);
    else if (nKey == 2) Set(main2_image, false);
    else if (nKey == 3) {
        Set(main1_image, true);
        Set(main2_image, true);
        Set(Main_Help_group, false);
    }
}

void Help_Controller::PressKey_condition(int nKey) {
    if (nKey == 1) Set(condition1_image, false);
    else if (nKey == 2) {
        Set(condition1_image, true);
        Set(condition_Help_group, false);
    }
}

void Help_Controller::PressKey_recommend(int nKey) {
    if (nKey == 1) Set(recommend_Help_group, false);
}

void Help_Controller::PressKey_QnA(int nKey) {
    if (nKey == 0) Set(QnA_image, false);
}
