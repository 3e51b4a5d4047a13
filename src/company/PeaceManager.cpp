#include "company/PeaceManager.h"

#include <algorithm>
#include <cmath>

#include "company/ButtonColor_Controller3.h"
#include "company/Company_Peace_Controller.h"
#include "company/ConditionDecay.h"
#include "company/ConditionItems.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/CompanyReputationManager.h"
#include "economy/MoneyUnitTranslator.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "platform/Engine.h"
#include "platform/OverflowException.h"
#include "platform/Registry.h"
#include "state/StateRepairs.h"
#include "ui/MessageManager.h"
#include "ui/SoundBoard.h"

namespace {
void SetActive(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
void Play(engine::AudioSource* s) {
    if (s) s->PlayOneShot();
}
}  // namespace

int PeaceManager::CoolTime() const {
    return company_Reputation_Controller ? company_Reputation_Controller->companyData->peaceCoolTime : 5;
}

void PeaceManager::CoolTime(int value) {
    if (company_Reputation_Controller) company_Reputation_Controller->companyData->peaceCoolTime = value;
}

void PeaceManager::Register(engine::Registry& reg, int index) {
    const std::string c = "PeaceManager";
    METRO_FIELD(reg, c, index, GageSlider);
    METRO_FIELD(reg, c, index, Crime_Menu);
    METRO_FIELD(reg, c, index, AfterAccept_Menu);
    METRO_FIELD(reg, c, index, CrimeImage_1);
    METRO_FIELD(reg, c, index, CrimeImage_2);
    METRO_FIELD(reg, c, index, CrimeImage_3);
    METRO_FIELD(reg, c, index, Percentage_text);
    METRO_FIELD(reg, c, index, Increasing_Gage);
    METRO_FIELD(reg, c, index, Campaign_button);
    METRO_FIELD(reg, c, index, CoolTime_text);
    METRO_FIELD(reg, c, index, Success_Menu);
    METRO_FIELD(reg, c, index, bonus_Message);
    METRO_FIELD(reg, c, index, Fail_Menu);
    METRO_FIELD(reg, c, index, penalty_Message);
    METRO_FIELD_LIST(reg, c, index, priceTexts);
    METRO_FIELD_LIST(reg, c, index, peaceValueTexts);
    METRO_FIELD(reg, c, index, successClose_button);
    METRO_FIELD(reg, c, index, failClose_button);
    METRO_FIELD(reg, c, index, crimeSound);
    METRO_FIELD(reg, c, index, successSound);
    METRO_FIELD(reg, c, index, failSound);
    METRO_METHOD(reg, c, index, PressKey_Choice);
    METRO_METHOD(reg, c, index, PressKey_AfterAccept);
    METRO_METHOD(reg, c, index, PressKey_Close);
    METRO_METHOD(reg, c, index, PressKey_Manage);
    METRO_METHOD(reg, c, index, OnOpenManagePeace);
    METRO_METHOD(reg, c, index, SetPrice);
    METRO_METHOD(reg, c, index, SetText);
}

void PeaceManager::Start() {
    // A reload keeps class-wide values: the running cool-down is the saved one, nothing else.
    int stored = CoolTime();
    if (stored > 5 || stored < 0) {
        StateRepairs::Note("peace: saved campaign cool-down " + std::to_string(stored) +
                           " s is out of range; using 5 s");
        CoolTime(5);
    }
    isCoolTime = false;
    peaceLowPrices.resize(peaceValues.size(), 0);
    peaceHighPrices.resize(peaceValues.size(), 0);
    if (GageSlider) {
        GageSlider->minValue = 0;
        GageSlider->maxValue = kFullGage;
        GageSlider->interactable = false;
    }
    StartCoroutine(GageTick());
    SetText();
    if (CoolTime() <= 4) {
        isCoolTime = true;
        // A resumed cool-down shows on the button too, so it cannot be bought twice.
        SetCampaignButton(false);
        StartCoroutine(CampaignTimer());
    }
}

void PeaceManager::HideCrime() {
    SetActive(AfterAccept_Menu, false);
    SetActive(CrimeImage_1, false);
    SetActive(CrimeImage_2, false);
    SetActive(CrimeImage_3, false);
}

void PeaceManager::OnCrimeStarted() {
    // A result still open from the last crime would cover the new one.
    SetActive(Success_Menu, false);
    if (Increasing_Gage) {
        Increasing_Gage->rect.sizeDelta.x = gageBarWidth;
        Increasing_Gage->rect.anchoredPosition.x = gageBarX;
    }
    shownGage_ = static_cast<float>(Gage);
    if (GageSlider) GageSlider->SetValueWithoutNotify(shownGage_);
    Play(crimeSound);
    StopCoroutine(unanswered_);
    if (answerSeconds > 0) unanswered_ = StartCoroutine(CloseUnanswered());
}

engine::Routine PeaceManager::CloseUnanswered() {
    int waited = 0;
    while (Crime_Menu && Crime_Menu->activeSelf()) {
        co_await engine::WaitForSeconds{1};
        // The chase runs down by itself; the wait is for the question and for the result.
        if (AfterAccept_Menu && AfterAccept_Menu->activeSelf()) {
            waited = 0;
            continue;
        }
        if (++waited < answerSeconds) continue;
        if (Success_Menu && Success_Menu->activeSelf()) PressKey_Close(0);
        else if (Fail_Menu && Fail_Menu->activeSelf()) PressKey_Close(1);
        else if (Crime_Menu && Crime_Menu->activeSelf()) PressKey_Choice(0);  // refusing costs nothing
        break;
    }
    unanswered_ = {};
}

void PeaceManager::PressKey_Choice(int nKey) {
    if (nKey == 0) {
        SetActive(Crime_Menu, false);
        SetActive(CrimeImage_1, false);
        SetActive(CrimeImage_2, false);
        SetActive(CrimeImage_3, false);
        if (messageManager) messageManager->ShowMessage("범죄 해결을 거절하였습니다.(패널티x)", 2);
    } else if (nKey == 1) {
        SetActive(AfterAccept_Menu, true);
        // The chase pictures of the tap panel: the thief and the police.
        SetActive(CrimeImage_2, true);
        SetActive(CrimeImage_3, true);
        shownGage_ = static_cast<float>(std::clamp(Gage, 0, kFullGage));
        StopCoroutine(smooth_);
        smooth_ = StartCoroutine(SmoothGage());
    }
}

void PeaceManager::PressKey_AfterAccept(int nKey) {
    if (nKey != 1) return;
    // Taps that arrive after the attempt ended (a finger still down) change nothing.
    if (!Shown(AfterAccept_Menu)) return;
    if (Gage < kFullGage) {
        Gage += GageUP;
        return;
    }
    HideCrime();
    GageFull();
    if (GageSlider) GageSlider->SetValueWithoutNotify(0);
}

void PeaceManager::GageFull() {
    switch (company_Peace_Controller ? company_Peace_Controller->peaceCondition : 0) {
        case 1:
            Percentage_Crime = 50;
            Bonus_Reputation = 10;
            break;
        case 2:
            Percentage_Crime = 60;
            Bonus_Reputation = 15;
            break;
        case 3:
            Percentage_Crime = 75;
            Bonus_Reputation = 20;
            break;
        case 4:
            Percentage_Crime = 90;
            Bonus_Reputation = 30;
            break;
        case 5:
            Percentage_Crime = 101;
            Bonus_Reputation = 45;
            break;
        default: break;
    }
    randomed_Percentage_ = DrawBetween(1, 100);
    if (Percentage_Crime < randomed_Percentage_) {
        Fail();
        return;
    }
    SetActive(Success_Menu, true);
    HoldClose(successClose_button);
    std::uint64_t low = 0, high = 0;
    PlayManager::SetMoneyReward(low, high, clearTime);
    if (AssetMoneyCalculator::instance) AssetMoneyCalculator::instance->ArithmeticOperation(low, high, true);
    PlayManager::ArrangeUnit(low, high, low_, high_, false);
    if (bonus_Message) {
        std::string& t = bonus_Message->text;
        t = "범죄 해결을 하여 장려금 <color=green>";
        if (high != 0) t += high_;
        t += low_;
        t += "$</color>을 지급받고 고객 만족도가 ";
        t += std::to_string(Bonus_Reputation);
        t += "P + 가치점수 15vP가 상승하였습니다.";
    }
    Play(successSound);
}

void PeaceManager::Fail() {
    std::uint64_t low = 0, high = 0;
    PlayManager::SetMoneyReward(low, high, clearTime / 3);
    // Not enough money: nothing is taken.
    if (AssetMoneyCalculator::instance) AssetMoneyCalculator::instance->ArithmeticOperation(low, high, false);
    if (penalty_Message) {
        if (low == 0 && high == 0) {
            penalty_Message->text = "범죄 해결에 실패하여 \n손해배상금으로 0$을 지불했습니다.";
        } else {
            PlayManager::ArrangeUnit(low, high, low_, high_, false);
            std::string& t = penalty_Message->text;
            t = "범죄 해결에 실패하여 손해배상금으로 <color=red>";
            if (high != 0) t += high_;
            t += low_;
            t += "$</color>을 지불했습니다.";
        }
    }
    SetActive(Fail_Menu, true);
    HoldClose(failClose_button);
    Play(failSound);
}

engine::Routine PeaceManager::GageTick() {
    while (true) {
        co_await engine::WaitForSeconds{1};
        if (GageSlider && !smooth_) GageSlider->SetValueWithoutNotify(static_cast<float>(Gage));
        if (Shown(AfterAccept_Menu)) {
            if (Gage > 0) {
                NarrowGageBar(1.75f);
                Gage -= 4;
            } else if (messageManager) {
                messageManager->ShowMessage("범죄 해결에 실패하였습니다.", 2);
            }
            if (Gage <= 0) {
                HideCrime();
                Fail();
                // Out of reach of both drains until the next crime sets it back to 50.
                Gage = 99999;
            }
        }
        if (Percentage_text) Percentage_text->text = std::to_string(Percentage_Crime) + "%";
    }
}

void PeaceManager::NarrowGageBar(float moveLeft) {
    if (!Increasing_Gage) return;
    auto& r = Increasing_Gage->rect;
    if (r.sizeDelta.x <= 0) return;
    r.sizeDelta.x = std::max(0.0f, r.sizeDelta.x - 4);
    r.anchoredPosition.x -= moveLeft;
}

engine::Routine PeaceManager::SmoothGage() {
    // Display only: the slider eases to the gauge every frame so it fills and drains smoothly.
    while (Shown(AfterAccept_Menu)) {
        float target = static_cast<float>(std::clamp(Gage, 0, kFullGage));
        float dt = static_cast<float>(engine::Time::deltaTime());
        shownGage_ += (target - shownGage_) * std::min(1.0f, dt * 14.0f);
        if (std::fabs(target - shownGage_) < 0.5f) shownGage_ = target;
        if (GageSlider) GageSlider->SetValueWithoutNotify(shownGage_);
        co_await engine::WaitForEndOfFrame{};
    }
    smooth_ = {};
}

void PeaceManager::HoldClose(engine::Button* button) {
    if (!button) return;
    button->interactable = false;
    StartCoroutine(ReleaseClose(button));
}

engine::Routine PeaceManager::ReleaseClose(engine::Button* button) {
    co_await engine::WaitForSeconds{0.8};
    button->interactable = true;
}

void PeaceManager::PressKey_Close(int nKey) {
    if (nKey == 0) SetActive(Success_Menu, false);
    else if (nKey == 1) SetActive(Fail_Menu, false);
    else return;
    SetActive(Crime_Menu, false);
}

void PeaceManager::PressKey_Manage(int index) {
    if (index < 0 || static_cast<size_t>(index) >= peaceValues.size() ||
        static_cast<size_t>(index) >= peaceLowPrices.size())
        return;
    if (!company_Peace_Controller) return;
    // One cool-down at a time: a second purchase would charge again and run a second timer.
    if (index == kCampaign && isCoolTime) {
        engine::Debug::Log("peace: campaign pressed while it cools down; ignored");
        return;
    }
    if (company_Peace_Controller->PeaceValue() >= 100) {
        if (messageManager) messageManager->ShowMessage("안전도가 최대치입니다.", 1);
        SoundBoard::Refusal();
        return;
    }
    auto* calc = AssetMoneyCalculator::instance;
    const size_t i = static_cast<size_t>(index);
    if (!calc || !calc->ArithmeticOperation(peaceLowPrices[i], peaceHighPrices[i], false)) {
        if (PlayManager::instance) PlayManager::instance->LackOfMoney();
        return;
    }
    company_Peace_Controller->PeaceValue(std::min(100, company_Peace_Controller->PeaceValue() + peaceValues[i]));
    SoundBoard::Purchase();
    if (index == kCampaign && static_cast<size_t>(kCampaign) < peaceValues.size()) {
        isCoolTime = true;
        SetCampaignButton(false);
        StartCoroutine(CampaignTimer());
    }
    company_Peace_Controller->SetInfoText();
    SetText();
}

void PeaceManager::SetCampaignButton(bool on) { ConditionItems::SetCampaignButton(Campaign_button, on); }

engine::Routine PeaceManager::CampaignTimer() {
    return ConditionItems::CampaignTimer(
        [this]() -> int* {
            return company_Reputation_Controller ? &company_Reputation_Controller->companyData->peaceCoolTime : nullptr;
        },
        isCoolTime, CoolTime_text, Campaign_button);
}

void PeaceManager::ShowCoolTime() { ConditionItems::ShowCoolTime(CoolTime_text, CoolTime()); }

void PeaceManager::OnOpenManagePeace() {
    SetPrice();
    SetText();
    if (company_Peace_Controller) company_Peace_Controller->SetInfoText();
}

void PeaceManager::SetPrice() { ConditionItems::SetPrices(peacePriceMultiples, peaceLowPrices, peaceHighPrices); }

void PeaceManager::SetText() {
    for (size_t i = 0; i < priceTexts.size(); ++i) {
        if (priceTexts[i] && i < peaceLowPrices.size())
            priceTexts[i]->text = ConditionItems::PriceText(peaceLowPrices[i], peaceHighPrices[i]);
        if (i < peaceValueTexts.size() && peaceValueTexts[i] && i < peaceValues.size())
            peaceValueTexts[i]->text = "안전도 +" + std::to_string(peaceValues[i]);
    }
    ShowCoolTime();
    if (buttonColor_Controller) buttonColor_Controller->SetPeace();
}
