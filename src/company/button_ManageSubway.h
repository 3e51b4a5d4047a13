#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}
class ButtonColor_Controller3;
class ColorUpdater;
class Company_Peace_Controller;
class PeaceManager;
class SanitoryManager;
class UpdateDisplay;
class condition_Sanitory_Controller;

// The condition management menu ("지하철 관리") and its two item panels, cleaning and safety;
// an open item panel keeps its buttons coloured every 0.1 s.
class button_ManageSubway : public engine::Behaviour {
public:
    ColorUpdater* colorUpdater = nullptr;
    ButtonColor_Controller3* buttonColor_Controller = nullptr;
    SanitoryManager* button_Sanitory = nullptr;
    PeaceManager* button_Peace = nullptr;
    engine::GameObject* ManageSubway_Menu = nullptr;
    engine::GameObject* ManageSanitory_Menu = nullptr;
    engine::GameObject* ManagePeace_Menu = nullptr;
    // The current value at the top of each item panel, kept in step while it is open.
    engine::Text* sanitoryNow_text = nullptr;
    engine::Text* peaceNow_text = nullptr;
    UpdateDisplay* sanitoryPanelUpdateDisplay = nullptr;
    UpdateDisplay* peacePanelUpdateDisplay = nullptr;
    // Item names and notes (designer values) and the texts that show them.
    std::vector<std::string> peaceNames, peaceNotes, sanitoryNames, sanitoryNotes;
    std::vector<engine::Text*> peaceName_texts, peaceNote_texts, sanitoryName_texts, sanitoryNote_texts;
    Company_Peace_Controller* company_Peace_Controller = nullptr;
    condition_Sanitory_Controller* con_sanitory = nullptr;

    void Register(engine::Registry& reg, int index = -1);
    void Start() override;

    void PressKey(int nKey);
    void PressKey_Back(int nKey);

private:
    void ShowNow();
};
