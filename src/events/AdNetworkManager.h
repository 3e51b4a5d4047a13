#pragma once
#include <memory>
#include <string>

#include "platform/BannerView.h"
#include "platform/Behaviour.h"
#include "platform/RewardedAd.h"
#include "platform/RewardedInterstitialAd.h"

namespace engine {
class Registry;
}
class MessageManager;
class VideoAdHelper;

// The first advertising service: its rewarded video (button 0), its rewarded interstitial
// (button 2) and the banner on the main screen.
class AdNetworkManager : public engine::Behaviour {
public:
    // The service's unit identifiers, given at build time, and their test twins.
    struct UnitIds {
        std::string rewardedVideo, banner, rewardedInterstitial;
    };

    MessageManager* messageManager = nullptr;
    VideoAdHelper* videoAdHelper = nullptr;
    bool testMode = false;
    UnitIds unitIds, testUnitIds;

    void Register(engine::Registry& reg, int index = -1);

    void ShowRewardVideo();
    void ShowRewardedInterstitialAd();
    void DisableAd();
    void HandleUserEarnedReward(const AdReward& reward);
    void HandleRewardedAdClosed();
    void userEarnedRewardCallback(const AdReward& reward);

    void Start() override;

    bool RewardedVideoLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }
    bool InterstitialLoaded() const { return rewardedInterstitialAd != nullptr; }
    bool BannerShown() const { return bannerView && bannerView->IsShown(); }

private:
    void RequestRewardedVideo();
    void RequestBanner();
    void RequestRewardedInterstitialAD();
    void adLoadCallback(std::unique_ptr<engine::RewardedInterstitialAd> ad, const std::string& error);
    const UnitIds& Ids() const { return testMode ? testUnitIds : unitIds; }

    std::unique_ptr<engine::BannerView> bannerView;
    std::unique_ptr<engine::RewardedAd> rewardBasedVideo;
    std::unique_ptr<engine::RewardedInterstitialAd> rewardedInterstitialAd;
    // Late notices of the service find out through this whether the manager is still there.
    std::shared_ptr<AdNetworkManager*> self_ = std::make_shared<AdNetworkManager*>(this);

public:
    ~AdNetworkManager() override { *self_ = nullptr; }
};
