#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/AdReward.h"

namespace engine {

// The first advertising service's rewarded interstitial (stand-in, played on the game's AdScreen).
// Load hands over the advertisement, or an error text, some time after the call.
class RewardedInterstitialAd {
public:
    using LoadCallback = std::function<void(std::unique_ptr<RewardedInterstitialAd> ad, const std::string& error)>;

    static void Load(const std::string& adUnitId, const LoadCallback& callback);
    void Show(std::function<void(const AdReward&)> userEarnedRewardCallback);

    const std::string& adUnitId() const { return adUnitId_; }
    explicit RewardedInterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    ~RewardedInterstitialAd();

private:
    std::string adUnitId_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
