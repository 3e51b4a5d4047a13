#include "company/Company_Peace_Controller.h"

#include <string>

#include "company/Caution_Image_Controller.h"
#include "company/ConditionDecay.h"
#include "company/PeaceManager.h"
#include "economy/CompanyReputationManager.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/DataManager.h"
#include "state/StateRepairs.h"
#include "ui/PopupGate.h"
#include "ui/UpdateDisplay.h"

namespace {
void SetActive(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

struct PeaceRow {
    int condition;
    const char* text;
    int gageUp;
    int percentage;
};
}  // namespace

int Company_Peace_Controller::PeaceValue() const {
    return company_Reputation_Controller ? company_Reputation_Controller->companyData->peaceValue : 0;
}

void Company_Peace_Controller::PeaceValue(int value) {
    if (company_Reputation_Controller) company_Reputation_Controller->companyData->peaceValue = value;
}

bool Company_Peace_Controller::PeaceEventGameActive() {
    DataManager* dm = DataManager::instance;
    if (!dm) return true;
    const auto& s = dm->Held<SettingData>();
    return !s || s->peaceEventGameActive;
}

void Company_Peace_Controller::Register(engine::Registry& reg, int index) {
    const std::string c = "Company_Peace_Controller";
    METRO_FIELD(reg, c, index, Peace_text);
    METRO_FIELD(reg, c, index, Peace_Conditon_Text);
    METRO_FIELD(reg, c, index, Crime_Menu);
    METRO_FIELD(reg, c, index, Fail_Menu);
    METRO_FIELD(reg, c, index, CrimeImage_1);
    METRO_FIELD(reg, c, index, CrimeImage_2);
    METRO_FIELD(reg, c, index, CrimeImage_3);
    METRO_FIELD(reg, c, index, stationConditionUpdateDisplay);
    METRO_METHOD(reg, c, index, CheckPeace);
    METRO_METHOD(reg, c, index, SetInfoText);
    METRO_METHOD(reg, c, index, executeCrime);
    reg.AddHandler(c, index, "PeaceValue", 1,
                   [this](const std::vector<engine::Arg>& a) { PeaceValue(engine::Registry::Convert<int>(a[0])); });
    reg.AddHandler(c, index, "eventOccurTimer", 1, [this](const std::vector<engine::Arg>& a) {
        eventOccurTimer = engine::Registry::Convert<int>(a[0]);
    });
}

void Company_Peace_Controller::Start() {
    // Only a damaged or edited save holds a value outside the range.
    int v = PeaceValue();
    if (v < -100 || v > 100) {
        int fixed = v < -100 ? -100 : 100;
        StateRepairs::Note("peace: saved safety value " + std::to_string(v) + " is out of range; using " +
                           std::to_string(fixed));
        PeaceValue(fixed);
    }
    StartCoroutine(Clock());
    eventOccurTimer = DrawBetween(60, 300);
    CheckPeace();
    SetCrimePercentage();
    SetInfoText();
    if (stationConditionUpdateDisplay)
        stationConditionUpdateDisplay->onEnableUpdate.push_back([this] { SetInfoText(); });
}

engine::Routine Company_Peace_Controller::Clock() {
    while (true) {
        co_await engine::WaitForSeconds{1};
        if (PeaceEventGameActive()) {
            eventOccurTimer -= 1;
            // A crime due while a popup or the tutorial is open comes the second after it closes.
            if (eventOccurTimer < 1 && PopupGate::Busy()) eventOccurTimer = 1;
            else if (eventOccurTimer < 1) {
                executeCrime();
                eventOccurTimer = DrawBetween(60, 300);
            }
        }
        CheckPeace();
        SetCrimePercentage();
    }
}

void Company_Peace_Controller::CheckPeace() {
    static const PeaceRow rows[] = {
        {1, "상태: 매우 위험함", 8, 50}, {2, "상태: 위험함", 8, 60},        {3, "상태: 보통", 10, 75},
        {4, "상태: 안전함", 16, 90},     {5, "상태: 매우 안전함", 24, 100},
    };
    const int v = PeaceValue();
    const PeaceRow* row = nullptr;
    if (v < -40) row = &rows[0];
    else if (v <= -1) row = &rows[1];
    else if (v <= 50) row = &rows[2];
    else if (v <= 80) row = &rows[3];
    else if (v <= 100) row = &rows[4];
    if (!row) return;
    if (Peace_Conditon_Text) Peace_Conditon_Text->text = row->text;
    peaceCondition = row->condition;
    PeaceManager::GageUP = row->gageUp;
    if (caution) caution->Refresh();
}

void Company_Peace_Controller::SetCrimePercentage() {
    switch (peaceCondition) {
        case 1: PeaceManager::Percentage_Crime = 50; break;
        case 2: PeaceManager::Percentage_Crime = 60; break;
        case 3: PeaceManager::Percentage_Crime = 75; break;
        case 4: PeaceManager::Percentage_Crime = 90; break;
        case 5: PeaceManager::Percentage_Crime = 100; break;
        default: break;
    }
}

void Company_Peace_Controller::SetInfoText() {
    if (Peace_text) Peace_text->text = "안전도: " + std::to_string(PeaceValue()) + "점";
    CheckPeace();
}

void Company_Peace_Controller::executeCrime() {
    SetActive(CrimeImage_1, true);
    SetActive(Fail_Menu, false);
    SetActive(Crime_Menu, true);
    PeaceManager::Gage = 50;
    if (peaceManager) peaceManager->OnCrimeStarted();
}
