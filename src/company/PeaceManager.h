#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/ClassStatics.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}
class ButtonColor_Controller3;
class Company_Peace_Controller;
class CompanyReputationManager;
class MessageManager;

// The safety item panel and the crime: the refuse/accept choice, the tap gauge against its
// drain, the roll with its reward or penalty, and the campaign's cool-down.
class PeaceManager : public engine::Behaviour {
public:
    // Class-wide, not saved: a new launch starts from these.
    METRO_CLASS_VALUE(PeaceManager, int, Gage, 50);
    METRO_CLASS_VALUE(PeaceManager, int, GageUP, 8);
    METRO_CLASS_VALUE(PeaceManager, bool, isCoolTime, false);
    METRO_CLASS_VALUE(PeaceManager, int, Percentage_Crime, 0);
    METRO_CLASS_VALUE(PeaceManager, int, Bonus_Reputation, 0);
    static constexpr int kFullGage = 360;
    static constexpr int kCampaign = 3;

    engine::Slider* GageSlider = nullptr;
    engine::GameObject* Crime_Menu = nullptr;
    engine::GameObject* AfterAccept_Menu = nullptr;
    engine::GameObject* CrimeImage_1 = nullptr;
    engine::GameObject* CrimeImage_2 = nullptr;
    engine::GameObject* CrimeImage_3 = nullptr;
    engine::Text* Percentage_text = nullptr;
    engine::GameObject* Increasing_Gage = nullptr;
    MessageManager* messageManager = nullptr;
    std::vector<std::uint64_t> peaceLowPrices;
    std::vector<std::uint64_t> peaceHighPrices;
    std::vector<std::uint64_t> peacePriceMultiples;
    std::vector<int> peaceValues;
    int clearTime = 30;
    // Seconds a crime's question or result may stay unanswered before it closes by itself: an
    // unanswered popup holds every other timed popup back. 0 leaves it up.
    int answerSeconds = 60;
    engine::Button* Campaign_button = nullptr;
    engine::Text* CoolTime_text = nullptr;
    engine::GameObject* Success_Menu = nullptr;
    engine::Text* bonus_Message = nullptr;
    engine::GameObject* Fail_Menu = nullptr;
    engine::Text* penalty_Message = nullptr;
    std::vector<engine::Text*> priceTexts;
    std::vector<engine::Text*> peaceValueTexts;
    ButtonColor_Controller3* buttonColor_Controller = nullptr;
    CompanyReputationManager* company_Reputation_Controller = nullptr;
    Company_Peace_Controller* company_Peace_Controller = nullptr;
    // Sounds of the crime: the alarm, a won and a lost attempt.
    engine::AudioSource* crimeSound = nullptr;
    engine::AudioSource* successSound = nullptr;
    engine::AudioSource* failSound = nullptr;
    // The result panels' close buttons wait a moment, so the last taps of a chase do not
    // close the result before it is read.
    engine::Button* successClose_button = nullptr;
    engine::Button* failClose_button = nullptr;
    // Where the draining bar starts at each crime (designer values).
    float gageBarWidth = 600;
    float gageBarX = 0;

    int CoolTime() const;
    void CoolTime(int value);
    int Randomed_Percentage() const { return randomed_Percentage_; }

    void Register(engine::Registry& reg, int index = -1);
    void Start() override;

    void PressKey_Choice(int nKey);
    void PressKey_AfterAccept(int nKey);
    void PressKey_Close(int nKey);
    void PressKey_Manage(int index);
    void OnOpenManagePeace();
    void SetPrice();
    void SetText();
    void GageFull();
    void Fail();
    // A crime has just started (the gauge is back at 50): the bar and the display start over.
    void OnCrimeStarted();
    // The gauge image of the drains: narrower by 4 units and moved left.
    void NarrowGageBar(float moveLeft);

private:
    engine::Routine GageTick();
    engine::Routine CampaignTimer();
    engine::Routine SmoothGage();
    void HideCrime();
    void ShowCoolTime();
    void SetCampaignButton(bool on);
    void HoldClose(engine::Button* button);
    engine::Routine ReleaseClose(engine::Button* button);

    int randomed_Percentage_ = 0;
    float shownGage_ = 50;
    engine::Coroutine smooth_;
    engine::Coroutine unanswered_;
    engine::Routine CloseUnanswered();
    std::string low_, high_;
};
