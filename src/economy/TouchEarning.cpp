/*
 * Credits money and experience for each touch and, once a second, closes the touch count and runs
 * the timer of the random passenger factor. TouchIncome raises touchPerSecond, which TouchTick
 * hands to the macro detector and then clears. The amount paid is read from TouchMoneyManager's
 * statics. AssetMoneyCalculator must have its instance before the first touch, and MyAsset before
 * the first tick.
 */
#include "economy/TouchEarning.h"

#include "economy/AssetMoneyCalculator.h"
#include "economy/CompanyReputationManager.h"
#include "economy/IncomeReport.h"
#include "economy/LevelManager.h"
#include "economy/MacroDetector.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "economy/TouchMoneyManager.h"
#include "platform/Engine.h"
#include "platform/NumberFormat.h"
#include "platform/Registry.h"
#include "ui/MessageManager.h"

namespace {
constexpr std::uint64_t k1e12 = 1'000'000'000'000ULL;
}

void TouchEarning::Start() { StartCoroutine(TouchPerSecondLoop()); }

void TouchEarning::TouchIncome() {
    if (touchAudio) touchAudio->PlayOneShot(audioclip);
    ++touchPerSecond;
    AssetMoneyCalculator::instance->ArithmeticOperation(TouchMoneyManager::touchMoneyLow,
                                                        TouchMoneyManager::touchMoneyHigh, true);
    IncomeReport::Credit(IncomeSource::Touch, {TouchMoneyManager::touchMoneyLow, TouchMoneyManager::touchMoneyHigh});
    if (levelManager) levelManager->AddExp();
    if (!addedMoneyEffect || addedMoneyEffect()) AddedMoneyEffect();
    if (touchpersecond_text) {
        std::string& t = touchpersecond_text->text;
        t.assign("초당 ");
        t += std::to_string(touchPerSecond);
        t += "회 터치";
    }
    // An automatic touch skips only the interval check; it is still paid and still counted in
    // touchPerSecond.
    if (macroDetector && !automaticTouch) macroDetector->DetectInterval();
}

// Builds the amount in member strings that are reused between touches, then shows it in the next
// slot of a ring: with three animations the slots run 0, 1, 2, 0. An amount of 1234567 reads
// +1,234,567$; from 1e12 up, ArrangeUnit writes it.
void TouchEarning::AddedMoneyEffect() {
    std::uint64_t low = TouchMoneyManager::touchMoneyLow;
    std::uint64_t high = TouchMoneyManager::touchMoneyHigh;
    float_.assign("+");
    if (high != 0) {
        PlayManager::ArrangeUnit(low, high, low_, high_, false);
        float_ += high_;
        float_ += low_;
    } else if (low < k1e12) {
        NumberFormat::AppendValue(float_, low, "#,##0");
    } else {
        PlayManager::ArrangeUnit(low, 0, low_, high_, true);
        float_ += low_;
    }
    float_ += '$';

    if (addedMoneyEffectAni.empty()) return;
    if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= addedMoneyEffectAni.size()) currentIndex = 0;
    auto slot = static_cast<size_t>(currentIndex);
    if (slot < addedMoneyTexts.size() && addedMoneyTexts[slot]) addedMoneyTexts[slot]->text = float_;
    if (engine::Animation* ani = addedMoneyEffectAni[slot]) {
        // A slot still floating starts over with its new amount.
        if (auto* state = (*ani)[ani->defaultClip]) state->time = 0;
        ani->Play();
    }
    ++currentIndex;
    if (static_cast<size_t>(currentIndex) >= addedMoneyEffectAni.size()) currentIndex = 0;
}

void TouchEarning::TouchTick() {
    // The detector must get the count before it is cleared below.
    if (macroDetector) macroDetector->DetectTouchAmount(touchPerSecond);
    randomSetTime -= 1;
    touchPerSecond = 0;
    MyAssetData& d = *MyAsset::instance->myAssetData;
    // The timer starts at 0, so the first tick with a low part of 10 or more draws at once; the
    // next draw comes 60 ticks later unless the timer is raised meanwhile. Below 10 the timer runs
    // on under zero and the draw waits.
    if (randomSetTime <= 0 && d.passengersLow >= 10) {
        passengerRandomFactor = static_cast<std::uint64_t>(engine::Random::Range(70, 131));
        // Comes after the new factor is stored, so whatever the call recomputes can use this draw.
        if (CompanyReputationManager::instance) CompanyReputationManager::instance->RenewPassengerBase();
        randomSetTime = 60;
        // numOfChanged is still 0 on this object's first draw, so the message starts with the
        // second.
        if (numOfChanged != 0 && messageManager)
            messageManager->ShowMessage("승객 수에 따라 터치당 수익이 변경되었습니다.", 1);
        ++numOfChanged;
    } else if (d.passengersLow == 0) {
        d.passengersLow = 1;
        passengerRandomFactor = 100;
        TouchMoneyManager::PassengersRandomLow(d.passengersLow);
    }
}

engine::Routine TouchEarning::TouchPerSecondLoop() {
    co_await engine::WaitForSeconds{0};
    while (true) {
        TouchTick();
        co_await engine::WaitForSeconds{1};
    }
}

void TouchEarning::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "TouchEarning", index, touchpersecond_text);
    METRO_FIELD(reg, "TouchEarning", index, touchAudio);
    METRO_FIELD_LIST(reg, "TouchEarning", index, addedMoneyEffectAni);
    METRO_FIELD_LIST(reg, "TouchEarning", index, addedMoneyTexts);
    METRO_METHOD(reg, "TouchEarning", index, TouchIncome);
}
