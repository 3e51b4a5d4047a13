/*
 * Plays a pretend advertisement on one screen for two services. Play stores the callbacks and
 * starts Countdown, which grants the reward at zero and closes after a pause; Close cuts it short.
 * Both ways finish in End, which clears the show before reporting the result. playing_ guards the
 * single screen, and rewarded_ decides what an early close reports.
 */
#include "events/AdStandIn.h"

#include "platform/AdPlacements.h"

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace engine {

AdStandIn::AdStandIn() {
    instance = this;
    AdScreen::instance = this;
}

AdStandIn::~AdStandIn() {
    // Each pointer is cleared only if it still names this object, since a newer one may have taken
    // it over.
    if (instance == this) instance = nullptr;
    if (AdScreen::instance == this) AdScreen::instance = nullptr;
    // Loads under way die with this scene's routines: the placement service starts over.
    AdPlacements::Reset();
}

void AdStandIn::Register(Registry& reg, int index) {
    METRO_FIELD(reg, "AdStandIn", index, screen);
    METRO_FIELD(reg, "AdStandIn", index, countdownText);
    METRO_FIELD(reg, "AdStandIn", index, closeText);
    METRO_FIELD(reg, "AdStandIn", index, closeButton);
    METRO_FIELD(reg, "AdStandIn", index, banner);
    METRO_METHOD(reg, "AdStandIn", index, Close);
    reg.AddHandler("AdStandIn", index, "Mode", 2, [this](const std::vector<Arg>& a) {
        Mode(Registry::Convert<int>(a[0]), Registry::Convert<std::string>(a[1]));
    });
}

void AdStandIn::Mode(int service, const std::string& mode) {
    auto m = ParseStandInAdMode(mode);
    if (!m || (service != 0 && service != 1)) {
        Debug::Log("AdStandIn.Mode: expected service 0 or 1 and finish, skip or fail; got " + std::to_string(service) +
                   ", '" + mode + "'");
        return;
    }
    (service == 0 ? first_ : second_) = *m;
}

void AdStandIn::Later(float seconds, std::function<void()> action) {
    StartCoroutine(Delay(seconds, std::move(action)));
}

// The action is taken by value so that it lives in the routine across the wait.
Routine AdStandIn::Delay(float seconds, std::function<void()> action) {
    co_await WaitForSeconds{seconds};
    action();
}

void AdStandIn::Play(int service, std::function<void()> onReward, std::function<void(ShowResult)> onEnd) {
    // One screen: a second show while one plays is the service refusing it.
    if (playing_) {
        // Reported through Later, so the caller is not called back from inside its own Play; the
        // running show keeps its callbacks.
        if (onEnd) Later(0, [onEnd] { onEnd(ShowResult::Failed); });
        return;
    }
    playing_ = true;
    rewarded_ = false;
    service_ = service;
    onReward_ = std::move(onReward);
    onEnd_ = std::move(onEnd);
    if (screen) screen->SetActive(true);
    if (closeText) closeText->text = "건너뛰기";
    countdown_ = StartCoroutine(Countdown());
}

Routine AdStandIn::Countdown() {
    for (int left = adSeconds; left > 0; --left) {
        if (countdownText) countdownText->text = std::to_string(left) + "초 후 보상이 지급됩니다";
        co_await WaitForSeconds{1};
        // The viewer of a skipping run gives up halfway.
        if (Mode(service_) == StandInAdMode::Skip && left - 1 <= adSeconds / 2) {
            // With adSeconds at 10 this comes after five seconds, when left - 1 is 5. The
            // co_return must follow, or the countdown would go on to the reward.
            End(ShowResult::Skipped);
            co_return;
        }
    }
    // Set before the reward callback, so a Close from then on reports Finished.
    rewarded_ = true;
    if (countdownText) countdownText->text = "보상이 지급되었습니다";
    if (closeText) closeText->text = "닫기";
    if (auto reward = onReward_) reward();
    co_await WaitForSeconds{closeAfter};
    End(ShowResult::Finished);
}

void AdStandIn::Close() {
    if (!playing_) return;
    // Without this the countdown would run on after the close and could still grant the reward.
    StopCoroutine(countdown_);
    End(rewarded_ ? ShowResult::Finished : ShowResult::Skipped);
}

void AdStandIn::End(ShowResult result) {
    playing_ = false;
    if (screen) screen->SetActive(false);
    // Moved out and cleared before the call, with playing_ already false, so the callback may
    // start a new Play without losing its callbacks.
    auto onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    onReward_ = nullptr;
    if (onEnd) onEnd(result);
}

}  // namespace engine
