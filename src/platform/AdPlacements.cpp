#include "platform/AdPlacements.h"

#include <algorithm>

#include "platform/AdScreen.h"
#include "platform/ClassStatics.h"

namespace engine {

namespace {
// The stand-in has one placement: the rewarded video the game asks for.
METRO_CLASS_VALUE(AdPlacements, std::string, placement_);
}  // namespace

void AdPlacements::AddListener(IAdPlacementListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void AdPlacements::RemoveListener(IAdPlacementListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void AdPlacements::Reset() {
    listeners_.clear();
    ready_.clear();
    initialized_ = false;
    placement_.clear();
}

void AdPlacements::Initialize(const std::string& gameId, bool testMode) {
    AdScreen* s = AdScreen::instance;
    if (!s) return;
    testMode_ = testMode;
    if (gameId.empty()) {
        s->Later(0, [] {
            auto copy = listeners_;
            for (auto* l : copy) l->OnAdError("Initialize: the game identifier is empty");
        });
        return;
    }
    initialized_ = true;
}

bool AdPlacements::IsReady(const std::string& placementId) {
    if (!initialized_ || placementId.empty()) return false;
    if (std::find(ready_.begin(), ready_.end(), placementId) != ready_.end()) return true;
    // A placement asked for the first time starts loading.
    if (placement_ != placementId) {
        placement_ = placementId;
        if (AdScreen* s = AdScreen::instance) s->Later(s->LoadSeconds(), [placementId] { MakeReady(placementId); });
    }
    return false;
}

void AdPlacements::MakeReady(const std::string& placementId) {
    if (!initialized_ || std::find(ready_.begin(), ready_.end(), placementId) != ready_.end()) return;
    ready_.push_back(placementId);
    auto copy = listeners_;
    for (auto* l : copy) l->OnAdReady(placementId);
}

void AdPlacements::Show(const std::string& placementId) {
    AdScreen* s = AdScreen::instance;
    auto it = std::find(ready_.begin(), ready_.end(), placementId);
    if (!s || it == ready_.end()) {
        if (s) s->Later(0, [placementId] { Finished(placementId, ShowResult::Failed); });
        return;
    }
    ready_.erase(it);
    if (s->Mode(1) == StandInAdMode::Fail) {
        s->Later(0, [placementId] { Finished(placementId, ShowResult::Failed); });
        return;
    }
    s->Later(0, [placementId] {
        auto copy = listeners_;
        for (auto* l : copy) l->OnAdStarted(placementId);
    });
    s->Play(1, nullptr, [placementId](ShowResult r) { Finished(placementId, r); });
}

void AdPlacements::Finished(const std::string& placementId, ShowResult result) {
    auto copy = listeners_;
    for (auto* l : copy) l->OnAdFinished(placementId, result);
    // The next advertisement of the placement loads behind this one.
    if (AdScreen* s = AdScreen::instance) s->Later(s->LoadSeconds(), [placementId] { MakeReady(placementId); });
}

}  // namespace engine
