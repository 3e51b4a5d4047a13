#include "events/VideoAdHelper.h"

#include <cstdint>

#include "items/ItemManager.h"
#include "platform/AdPlacements.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/DataManager.h"
#include "state/StateRepairs.h"
#include "ui/MessageManager.h"

namespace {
constexpr int kButtons = 3;
}

void VideoAdHelper::Register(engine::Registry& reg, int index) {
    METRO_FIELD_LIST(reg, "VideoAdHelper", index, coolTimeTexts);
    METRO_FIELD_LIST(reg, "VideoAdHelper", index, adButtons);
    METRO_FIELD_LIST(reg, "VideoAdHelper", index, coolTimeObjs);
    METRO_METHOD(reg, "VideoAdHelper", index, ShowRewardedAd);
}

void VideoAdHelper::Initialize(std::string game, std::string placement, bool test) {
    gameID = std::move(game);
    myPlacementId = std::move(placement);
    testMode = test;
}

void VideoAdHelper::Start() {
    engine::AdPlacements::AddListener(this);
    engine::AdPlacements::Initialize(gameID, testMode);
    for (int i = 0; i < kButtons; ++i) FinishCoolTime(i);
}

void VideoAdHelper::OnDisable() { engine::AdPlacements::RemoveListener(this); }

void VideoAdHelper::ShowRewardedAd() {
    // One wait at a time: a second press while waiting would show two advertisements and run
    // two cool-downs on one button. A resting button does not show one either.
    if (waiting_ || CoolingDown(1)) return;
    StartCoroutine(ShowAdWhenReady());
}

engine::Routine VideoAdHelper::ShowAdWhenReady() {
    waiting_ = true;
    while (!engine::AdPlacements::IsReady(myPlacementId)) co_await engine::WaitForEndOfFrame{};
    waiting_ = false;
    StartCoolTime(1);
    engine::AdPlacements::Show(myPlacementId);
}

void VideoAdHelper::StartCoolTime(int index) {
    if (index < 0 || index >= kButtons) return;
    auto i = static_cast<size_t>(index);
    if (i < coolTimeObjs.size() && coolTimeObjs[i]) coolTimeObjs[i]->SetActive(true);
    if (i < adButtons.size() && adButtons[i]) adButtons[i]->interactable = false;
    if (i < coolTimeTexts.size() && coolTimeTexts[i]) coolTimeTexts[i]->text = std::to_string(coolTime) + "초";
    // A cool-down started again replaces the one running, so two never count down one button.
    StopCoroutine(coolTimers_[i]);
    coolTimers_[i] = StartCoroutine(CoolTimer(coolTime, index));
}

engine::Routine VideoAdHelper::CoolTimer(int remainTime, int index) {
    auto i = static_cast<size_t>(index);
    while (true) {
        co_await engine::WaitForSeconds{1};
        remainTime -= 1;
        if (i < coolTimeTexts.size() && coolTimeTexts[i]) coolTimeTexts[i]->text = std::to_string(remainTime) + "초";
        if (remainTime <= 0) break;
    }
    coolTimers_[i] = {};
    FinishCoolTime(index);
}

void VideoAdHelper::FinishCoolTime(int index) {
    if (index < 0 || index >= kButtons) return;
    auto i = static_cast<size_t>(index);
    StopCoroutine(coolTimers_[i]);
    if (i < adButtons.size() && adButtons[i]) adButtons[i]->interactable = true;
    if (i < coolTimeObjs.size() && coolTimeObjs[i]) coolTimeObjs[i]->SetActive(false);
}

bool VideoAdHelper::CoolingDown(int index) const {
    return index >= 0 && index < kButtons && engine::Engine::Get().IsRunning(coolTimers_[index].id);
}

void VideoAdHelper::Reward() {
    DataManager* dm = dataManager ? dataManager : DataManager::instance;
    if (!dm || !itemManager) return;
    RentData& rentData = *dm->Held<RentData>();
    if (rentData.numOfADWatch < 0) {
        StateRepairs::Note("rent record: numOfADWatch was " + std::to_string(rentData.numOfADWatch) +
                           "; counted from 0");
        rentData.numOfADWatch = 0;
    }
    if (rentData.numOfADWatch < INT32_MAX) rentData.numOfADWatch += 1;
    int points = rentData.numOfADWatch % 5 == 0 ? 150 : 100;
    itemManager->AddCardPoint(points);
    if (messageManager)
        messageManager->ShowMessage("카드 포인트 " + std::to_string(points) + "P가 지급되었습니다.", 1.5f);
    // Saved at once: a restart right after an advertisement must neither lose nor repeat it.
    dm->SaveAll();
}

void VideoAdHelper::OnAdReady(const std::string&) {}
void VideoAdHelper::OnAdStarted(const std::string&) {}

void VideoAdHelper::OnAdFinished(const std::string& placementId, ShowResult result) {
    if (placementId != myPlacementId) return;
    if (result == ShowResult::Failed) {
        if (messageManager) messageManager->ShowMessage("광고가 준비되지 않았습니다.", 1.5f);
    } else if (result == ShowResult::Finished) {
        Reward();
    }
}

void VideoAdHelper::OnAdError(const std::string& message) { engine::Debug::Log("advertising error: " + message); }
