#pragma once
#include <functional>
#include <string>

#include "platform/AdScreen.h"
#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/ClassStatics.h"
#include "platform/GameObject.h"
#include "platform/ShowResult.h"
#include "platform/StandInAdMode.h"
#include "platform/Text.h"

namespace engine {

class Registry;

// Our own stand-in for the two advertising services the game is made for: nothing here
// talks to a network. It plays an in-house "광고" screen with a countdown and a close button;
// closing before the countdown ends is a skip. Loads take `loadSeconds`, notices come later
// than the calls that cause them, as a real service's do. Each service's behaviour is set
// with Mode (tests, metro-headless: `call AdStandIn.Mode(1, "skip")`).
class AdStandIn : public Behaviour, public AdScreen {
public:
    METRO_CLASS_VALUE(AdStandIn, AdStandIn*, instance, nullptr);

    AdStandIn();
    ~AdStandIn() override;

    // Designer settings (data/events.json).
    float loadSeconds = 1.0f;
    int adSeconds = 5;
    float closeAfter = 2.0f;  // a finished advertisement closes itself this long after its reward
    // Scene references: the in-house screen and its parts, and the banner.
    GameObject* screen = nullptr;
    Text* countdownText = nullptr;
    Text* closeText = nullptr;
    Button* closeButton = nullptr;
    GameObject* banner = nullptr;

    void Register(Registry& reg, int index = -1);

    StandInAdMode Mode(int service) const override { return service == 0 ? first_ : second_; }
    // 0 the first service, 1 the second; "finish", "skip" or "fail". Anything else is refused (logged).
    void Mode(int service, const std::string& mode);

    // Runs `action` after `seconds` of game time, unless the scene goes first.
    void Later(float seconds, std::function<void()> action) override;
    // Plays one advertisement of `service`. `onReward` runs when the countdown ends (a finished
    // one), then `onEnd` once with how it ended.
    void Play(int service, std::function<void()> onReward, std::function<void(ShowResult)> onEnd) override;
    float LoadSeconds() const override { return loadSeconds; }
    void ShowBanner(bool shown) override {
        if (banner) banner->SetActive(shown);
    }
    bool Playing() const { return playing_; }
    // The close button of the screen.
    void Close();

private:
    Routine Countdown();
    Routine Delay(float seconds, std::function<void()> action);
    void End(ShowResult result);

    StandInAdMode first_ = StandInAdMode::Finish, second_ = StandInAdMode::Finish;
    bool playing_ = false;
    bool rewarded_ = false;
    int service_ = 0;
    std::function<void()> onReward_;
    std::function<void(ShowResult)> onEnd_;
    Coroutine countdown_;
};

}  // namespace engine
