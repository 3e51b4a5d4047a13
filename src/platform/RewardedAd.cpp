#include "platform/RewardedAd.h"

#include "platform/AdScreen.h"

namespace engine {

RewardedAd::RewardedAd(std::string adUnitId)
    : adUnitId_(std::move(adUnitId)), self_(std::make_shared<RewardedAd*>(this)) {}

RewardedAd::~RewardedAd() { *self_ = nullptr; }

void RewardedAd::LoadAd() {
    AdScreen* s = AdScreen::instance;
    if (!s) return;
    std::weak_ptr<RewardedAd*> weak = self_;
    s->Later(s->LoadSeconds(), [weak] {
        auto p = weak.lock();
        if (!p || !*p) return;
        (*p)->loaded_ = AdScreen::instance && AdScreen::instance->Mode(0) != StandInAdMode::Fail;
    });
}

void RewardedAd::Show() {
    AdScreen* s = AdScreen::instance;
    if (!s || !loaded_) return;
    loaded_ = false;  // one showing per load
    std::weak_ptr<RewardedAd*> weak = self_;
    s->Play(
        0,
        [weak] {
            auto p = weak.lock();
            if (!p || !*p) return;
            auto earned = (*p)->OnUserEarnedReward;
            if (earned) earned(AdReward{});
        },
        [weak](ShowResult) {
            auto p = weak.lock();
            if (!p || !*p) return;
            // The handler may replace this advertisement with a new one: call a copy.
            auto closed = (*p)->OnAdClosed;
            if (closed) closed();
        });
}

}  // namespace engine
