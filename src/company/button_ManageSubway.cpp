#include "company/button_ManageSubway.h"

#include <string>

#include "company/ButtonColor_Controller3.h"
#include "company/Company_Peace_Controller.h"
#include "company/PeaceManager.h"
#include "company/SanitoryManager.h"
#include "company/condition_Sanitory_Controller.h"
#include "platform/Registry.h"
#include "ui/ColorUpdater.h"
#include "ui/UpdateDisplay.h"

void button_ManageSubway::Register(engine::Registry& reg, int index) {
    const std::string c = "button_ManageSubway";
    METRO_FIELD(reg, c, index, ManageSubway_Menu);
    METRO_FIELD(reg, c, index, ManageSanitory_Menu);
    METRO_FIELD(reg, c, index, ManagePeace_Menu);
    METRO_FIELD(reg, c, index, sanitoryNow_text);
    METRO_FIELD(reg, c, index, peaceNow_text);
    METRO_FIELD(reg, c, index, sanitoryPanelUpdateDisplay);
    METRO_FIELD(reg, c, index, peacePanelUpdateDisplay);
    METRO_FIELD_LIST(reg, c, index, peaceName_texts);
    METRO_FIELD_LIST(reg, c, index, peaceNote_texts);
    METRO_FIELD_LIST(reg, c, index, sanitoryName_texts);
    METRO_FIELD_LIST(reg, c, index, sanitoryNote_texts);
    METRO_METHOD(reg, c, index, PressKey);
    METRO_METHOD(reg, c, index, PressKey_Back);
}

namespace {
void Fill(std::vector<engine::Text*>& texts, const std::vector<std::string>& values) {
    for (size_t i = 0; i < texts.size() && i < values.size(); ++i)
        if (texts[i]) texts[i]->text = values[i];
}
}  // namespace

void button_ManageSubway::Start() {
    Fill(peaceName_texts, peaceNames);
    Fill(peaceNote_texts, peaceNotes);
    Fill(sanitoryName_texts, sanitoryNames);
    Fill(sanitoryNote_texts, sanitoryNotes);
    if (peacePanelUpdateDisplay) {
        // Opening the safety panel refreshes its prices, texts and the safety texts.
        peacePanelUpdateDisplay->onEnable.push_back([this] {
            if (button_Peace) button_Peace->OnOpenManagePeace();
            ShowNow();
        });
        peacePanelUpdateDisplay->onEnableUpdate.push_back([this] { ShowNow(); });
    }
    if (sanitoryPanelUpdateDisplay) {
        sanitoryPanelUpdateDisplay->onEnable.push_back([this] { ShowNow(); });
        sanitoryPanelUpdateDisplay->onEnableUpdate.push_back([this] { ShowNow(); });
    }
}

void button_ManageSubway::ShowNow() {
    if (peaceNow_text && company_Peace_Controller) {
        const int c = company_Peace_Controller->peaceCondition;
        static const char* names[] = {"", "매우 위험함", "위험함", "보통", "안전함", "매우 안전함"};
        peaceNow_text->text = "현재 안전도: " + std::to_string(company_Peace_Controller->PeaceValue()) + "점 (" +
                              (c >= 1 && c <= 5 ? names[c] : "") + ")";
    }
    if (sanitoryNow_text && con_sanitory) {
        const int c = con_sanitory->Condition();
        static const char* names[] = {"", "역겨움", "더러움", "평범함", "깨끗함", "아주 깔끔함"};
        sanitoryNow_text->text = "현재 위생도: " + std::to_string(con_sanitory->SanitoryValue()) + "점 (" +
                                 (c >= 1 && c <= 5 ? names[c] : "") + ")";
    }
}

void button_ManageSubway::PressKey(int nKey) {
    switch (nKey) {
        case 0:
            if (ManageSubway_Menu) ManageSubway_Menu->SetActive(false);
            break;
        case 1:
            if (colorUpdater && buttonColor_Controller)
                colorUpdater->StartUpdateButtonColor([c = buttonColor_Controller] { c->SetSanitory(); });
            if (button_Sanitory) {
                button_Sanitory->SetPrice();
                button_Sanitory->SetText();
            }
            if (ManageSanitory_Menu) ManageSanitory_Menu->SetActive(true);
            break;
        case 2:
            if (colorUpdater && buttonColor_Controller)
                colorUpdater->StartUpdateButtonColor([c = buttonColor_Controller] { c->SetPeace(); });
            if (button_Peace) button_Peace->SetPrice();
            if (ManagePeace_Menu) ManagePeace_Menu->SetActive(true);
            break;
        default: break;
    }
}

void button_ManageSubway::PressKey_Back(int nKey) {
    if (nKey != 0 && nKey != 1) return;
    if (colorUpdater) colorUpdater->StopUpdateButtonColor();
    if (nKey == 0 && ManageSanitory_Menu) ManageSanitory_Menu->SetActive(false);
    if (nKey == 1 && ManagePeace_Menu) ManagePeace_Menu->SetActive(false);
}
