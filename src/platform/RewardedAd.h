#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/AdReward.h"

namespace engine {

// The first advertising service's rewarded video (stand-in, played on the game's AdScreen): load it,
// ask whether it is loaded, show it. Notices arrive after the call that causes them.
class RewardedAd {
public:
    explicit RewardedAd(std::string adUnitId);
    ~RewardedAd();
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    std::function<void(const AdReward&)> OnUserEarnedReward;
    std::function<void()> OnAdClosed;

    const std::string& adUnitId() const { return adUnitId_; }
    // A plain request: no targeting.
    void LoadAd();
    bool IsLoaded() const { return loaded_; }
    void Show();

private:
    std::string adUnitId_;
    bool loaded_ = false;
    // Lets a late notice find out that this advertisement is gone.
    std::shared_ptr<RewardedAd*> self_;
};

}  // namespace engine
