#pragma once
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}
class CompanyReputationManager;
class Caution_Image_Controller;
class PeaceManager;
class UpdateDisplay;

// The safety value (-100 to 100), its condition 1-5 and the crime clock: while the mini-games
// are on, a crime starts every 60-300 seconds.
class Company_Peace_Controller : public engine::Behaviour {
public:
    engine::Text* Peace_text = nullptr;
    engine::Text* Peace_Conditon_Text = nullptr;
    engine::GameObject* Crime_Menu = nullptr;
    engine::GameObject* Fail_Menu = nullptr;
    engine::GameObject* CrimeImage_1 = nullptr;
    engine::GameObject* CrimeImage_2 = nullptr;
    engine::GameObject* CrimeImage_3 = nullptr;
    CompanyReputationManager* company_Reputation_Controller = nullptr;
    UpdateDisplay* stationConditionUpdateDisplay = nullptr;
    PeaceManager* peaceManager = nullptr;
    Caution_Image_Controller* caution = nullptr;

    int peaceCondition = 0;  // 1-5; 0 until the first check
    // Seconds until the next crime; the colour card adds to it.
    int eventOccurTimer = 0;

    int PeaceValue() const;
    void PeaceValue(int value);
    // The stored mini-game setting.
    static bool PeaceEventGameActive();

    void Register(engine::Registry& reg, int index = -1);
    void Start() override;

    void CheckPeace();
    void SetCrimePercentage();
    void SetInfoText();
    void executeCrime();

private:
    engine::Routine Clock();
};
