#include "events/AdNetworkManager.h"

#include "events/VideoAdHelper.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "ui/MessageManager.h"

void AdNetworkManager::Register(engine::Registry& reg, int index) {
    METRO_METHOD(reg, "AdNetworkManager", index, ShowRewardVideo);
    METRO_METHOD(reg, "AdNetworkManager", index, ShowRewardedInterstitialAd);
    METRO_METHOD(reg, "AdNetworkManager", index, DisableAd);
}

void AdNetworkManager::Start() {
    RequestRewardedVideo();
    RequestBanner();
    RequestRewardedInterstitialAD();
}

void AdNetworkManager::RequestRewardedVideo() {
    rewardBasedVideo = std::make_unique<engine::RewardedAd>(Ids().rewardedVideo);
    rewardBasedVideo->OnUserEarnedReward = [this](const AdReward& r) { HandleUserEarnedReward(r); };
    rewardBasedVideo->OnAdClosed = [this] { HandleRewardedAdClosed(); };
    rewardBasedVideo->LoadAd();
}

void AdNetworkManager::RequestBanner() {
    bannerView = std::make_unique<engine::BannerView>(Ids().banner);
    bannerView->LoadAd();
    bannerView->Show();
}

void AdNetworkManager::RequestRewardedInterstitialAD() {
    std::weak_ptr<AdNetworkManager*> weak = self_;
    engine::RewardedInterstitialAd::Load(
        Ids().rewardedInterstitial,
        [weak](std::unique_ptr<engine::RewardedInterstitialAd> ad, const std::string& error) {
            auto p = weak.lock();
            if (p && *p) (*p)->adLoadCallback(std::move(ad), error);
        });
}

void AdNetworkManager::adLoadCallback(std::unique_ptr<engine::RewardedInterstitialAd> ad, const std::string& error) {
    if (!error.empty() || !ad) return;
    rewardedInterstitialAd = std::move(ad);
}

void AdNetworkManager::ShowRewardVideo() {
    if (!RewardedVideoLoaded()) {
        if (messageManager) messageManager->ShowMessage("광고가 준비되지 않았습니다.", 1.5f);
        return;
    }
    if (videoAdHelper) videoAdHelper->StartCoolTime(0);
    rewardBasedVideo->Show();
}

void AdNetworkManager::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) {
        if (messageManager) messageManager->ShowMessage("광고가 준비되지 않았습니다.", 1.5f);
        return;
    }
    if (videoAdHelper) videoAdHelper->StartCoolTime(2);
    rewardedInterstitialAd->Show([this](const AdReward& r) { userEarnedRewardCallback(r); });
}

void AdNetworkManager::DisableAd() {
    if (bannerView) bannerView->Hide();
}

void AdNetworkManager::HandleUserEarnedReward(const AdReward&) {
    if (videoAdHelper) videoAdHelper->Reward();
}

void AdNetworkManager::userEarnedRewardCallback(const AdReward&) {
    if (videoAdHelper) videoAdHelper->Reward();
}

// Each closing loads the next rewarded video at once.
void AdNetworkManager::HandleRewardedAdClosed() { RequestRewardedVideo(); }
