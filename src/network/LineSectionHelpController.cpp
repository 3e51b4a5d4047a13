#include "network/LineSectionHelpController.h"
#include "platform/Registry.h"

engine::GameObject* LineSectionHelpController::Page(int nKey) const {
    switch (nKey) {
        case 1: return Line1_Menu;
        case 2: return Line2_Menu;
        case 3: return Line3_Menu;
        case 4: return Line4_Menu;
        default: break;
    }
    if (nKey >= 5 && nKey <= 9 && static_cast<size_t>(nKey - 5) < Line_Menu.size())
        return Line_Menu[static_cast<size_t>(nKey - 5)];
    return nullptr;
}

void LineSectionHelpController::OpenHelp() {
    if (LinesectionHelp_Menu) LinesectionHelp_Menu->SetActive(true);
}

void LineSectionHelpController::PressKey(int nKey) {
    if (nKey == 0) {
        if (LinesectionHelp_Menu) LinesectionHelp_Menu->SetActive(false);
        return;
    }
    if (auto* p = Page(nKey)) p->SetActive(true);
}

void LineSectionHelpController::PressKey_Back(int nKey) {
    if (nKey == 0) return;
    if (auto* p = Page(nKey)) p->SetActive(false);
}

void LineSectionHelpController::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "LineSectionHelpController", index, LinesectionHelp_Menu);
    METRO_FIELD(reg, "LineSectionHelpController", index, Line1_Menu);
    METRO_FIELD(reg, "LineSectionHelpController", index, Line2_Menu);
    METRO_FIELD(reg, "LineSectionHelpController", index, Line3_Menu);
    METRO_FIELD(reg, "LineSectionHelpController", index, Line4_Menu);
    METRO_FIELD_LIST(reg, "LineSectionHelpController", index, Line_Menu);
    METRO_METHOD(reg, "LineSectionHelpController", index, OpenHelp);
    METRO_METHOD(reg, "LineSectionHelpController", index, PressKey);
    METRO_METHOD(reg, "LineSectionHelpController", index, PressKey_Back);
}
