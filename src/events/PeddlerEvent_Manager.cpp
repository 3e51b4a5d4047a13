#include "events/PeddlerEvent_Manager.h"

#include <algorithm>

#include "economy/AssetMoneyCalculator.h"
#include "economy/PlayManager.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "ui/PopupGate.h"

void PeddlerEvent_Manager::Register(engine::Registry& reg, int index) {
    const std::string c = "PeddlerEvent_Manager";
    METRO_FIELD(reg, c, index, PeddlerEvent_Menu);
    METRO_FIELD(reg, c, index, G920_Menu);
    METRO_FIELD(reg, c, index, Select_Menu);
    METRO_FIELD_LIST(reg, c, index, Train_button);
    METRO_FIELD_LIST(reg, c, index, peddler_image);
    METRO_FIELD(reg, c, index, Result_text);
    METRO_FIELD(reg, c, index, close_button);
    METRO_FIELD(reg, c, index, homeButtonAudio);
    METRO_FIELD(reg, c, index, peddlerWalkAni);
    METRO_METHOD(reg, c, index, PressKey_homebutton);
    METRO_METHOD(reg, c, index, PressKey_select);
    METRO_METHOD(reg, c, index, PressKey_test);
}

void PeddlerEvent_Manager::Start() {
    Initialize_Peddler();
    StartCoroutine(Timer(static_cast<float>(engine::Random::Range(90, 300))));
}

engine::Routine PeddlerEvent_Manager::Timer(float wTime) {
    // A countdown rather than one wait, so that a card can push it back while it runs.
    eventOccurTimer = wTime;
    while (eventOccurTimer > 0) {
        float step = std::min(1.0f, eventOccurTimer);
        co_await engine::WaitForSeconds{step};
        eventOccurTimer -= step;
    }
    if (!PeddlerEventGameActive || PeddlerEventGameActive()) {
        // Never over an open popup or the tutorial, nor over the last peddler still up.
        while (PopupGate::Busy()) co_await engine::WaitForSeconds{1};
        // A hunt in its outcome second keeps its panel: the result it pays is shown, and this
        // appearance is skipped like one with the event switched off.
        if (!outcomePending_) Open();
    }
    StartCoroutine(Timer(static_cast<float>(engine::Random::Range(90, 300))));
}

void PeddlerEvent_Manager::Open() {
    Initialize_Peddler();
    SetActive(PeddlerEvent_Menu, true);
    StopCoroutine(unanswered_);
    if (answerSeconds > 0) unanswered_ = StartCoroutine(LeaveUnanswered(opening_));
    if (peddlerWalkAni) {
        if (auto* s = (*peddlerWalkAni)[peddlerWalkAni->defaultClip]) s->time = 0;
        peddlerWalkAni->Play();
    }
}

engine::Routine PeddlerEvent_Manager::LeaveUnanswered(int opening) {
    // Counted per screen: the opening question, the choice of trains, the result.
    auto screen = [this] {
        return (G920_Menu && G920_Menu->activeSelf() ? 1 : 0) + (Select_Menu && Select_Menu->activeSelf() ? 2 : 0) +
               (close_button && close_button->activeSelf() ? 4 : 0);
    };
    int shown = screen(), waited = 0;
    while (opening == opening_ && PeddlerEvent_Menu && PeddlerEvent_Menu->activeSelf()) {
        co_await engine::WaitForSeconds{1};
        if (opening != opening_) break;
        if (screen() != shown) {
            shown = screen();
            waited = 0;
        }
        // A hunt in its outcome second pays and shows its result first.
        if (outcomePending_ || ++waited < answerSeconds) continue;
        if (G920_Menu && G920_Menu->activeSelf()) PressKey_homebutton(1);
        else PressKey_select(0);
        break;
    }
    if (opening == opening_) unanswered_ = {};
}

void PeddlerEvent_Manager::Initialize_Peddler() {
    ++opening_;
    SetActive(PeddlerEvent_Menu, false);
    SetActive(Select_Menu, false);
    SetActive(close_button, false);
    if (Result_text) Result_text->text.clear();
    SetActive(G920_Menu, true);
    for (auto* t : Train_button) SetActive(t, true);
    for (auto* p : peddler_image) SetActive(p, false);
}

void PeddlerEvent_Manager::PressKey_homebutton(int nKey) {
    if (nKey == 0) {
        if (homeButtonAudio) homeButtonAudio->PlayOneShot(audioclip);
        SetActive(Select_Menu, true);
        SetActive(G920_Menu, false);
        RandomSummon();
    } else if (nKey == 1) {
        SetActive(G920_Menu, false);
        SetActive(PeddlerEvent_Menu, false);
    }
}

void PeddlerEvent_Manager::RandomSummon() {
    random_peddler = engine::Random::Range(1, 91);
    size_t at = random_peddler <= 30 ? 0 : random_peddler <= 60 ? 1 : 2;
    for (size_t i = 0; i < peddler_image.size(); ++i) SetActive(peddler_image[i], false);
    if (at < peddler_image.size()) SetActive(peddler_image[at], true);
}

void PeddlerEvent_Manager::PressKey_select(int nKey) {
    if (nKey == 0) {
        Initialize_Peddler();
        return;
    }
    if (nKey < 1 || nKey > 3) return;
    auto chosen = static_cast<size_t>(nKey - 1);
    // The train buttons go at the first choice; a second choice before the next set-up is none.
    bool open = false;
    for (auto* t : Train_button) open |= t && t->activeSelf();
    if (!open) return;
    for (auto* t : Train_button) SetActive(t, false);
    bool there = chosen < peddler_image.size() && peddler_image[chosen] && peddler_image[chosen]->activeSelf();
    outcomePending_ = true;
    if (there) StartCoroutine(Success(1, opening_));
    else StartCoroutine(Fail(1, opening_));
}

void PeddlerEvent_Manager::PressKey_test(int nKey) {
    if (nKey == 0) Open();
}

engine::Routine PeddlerEvent_Manager::Success(float time, int opening) {
    co_await engine::WaitForSeconds{time};
    outcomePending_ = false;
    std::uint64_t low = 0, high = 0;
    PlayManager::SetMoneyReward(low, high, clearTime);
    if (AssetMoneyCalculator::instance) AssetMoneyCalculator::instance->ArithmeticOperation(low, high, true);
    // Paid even when the panel was closed in the meantime; only a panel still showing this hunt is written.
    if (opening != opening_) co_return;
    std::string resultLow, resultHigh;
    PlayManager::ArrangeUnit(low, high, resultLow, resultHigh, false);
    if (Result_text)
        Result_text->text = "잡상인을 잡으셨습니다! 보상으로 " + resultHigh + resultLow + "$을 지급 받았습니다.";
    SetActive(close_button, true);
}

engine::Routine PeddlerEvent_Manager::Fail(float time, int opening) {
    co_await engine::WaitForSeconds{time};
    outcomePending_ = false;
    if (opening != opening_) co_return;
    if (Result_text) Result_text->text = "잡상인을 놓쳤습니다... 다음엔 꼭 잡으세요!";
    SetActive(close_button, true);
}
