#include "platform/RewardedInterstitialAd.h"

#include "platform/AdScreen.h"

namespace engine {

RewardedInterstitialAd::~RewardedInterstitialAd() { *alive_ = false; }

void RewardedInterstitialAd::Load(const std::string& adUnitId, const LoadCallback& callback) {
    AdScreen* s = AdScreen::instance;
    if (!s || !callback) return;
    s->Later(s->LoadSeconds(), [adUnitId, callback] {
        if (AdScreen::instance && AdScreen::instance->Mode(0) == StandInAdMode::Fail)
            callback(nullptr, "No fill: the stand-in service is set to fail");
        else callback(std::make_unique<RewardedInterstitialAd>(adUnitId), "");
    });
}

void RewardedInterstitialAd::Show(std::function<void(const AdReward&)> userEarnedRewardCallback) {
    AdScreen* s = AdScreen::instance;
    if (!s) return;
    std::weak_ptr<bool> alive = alive_;
    s->Play(
        0,
        [alive, cb = std::move(userEarnedRewardCallback)] {
            auto a = alive.lock();
            if (a && *a && cb) cb(AdReward{});
        },
        nullptr);
}

}  // namespace engine
