#pragma once
#include <functional>

#include "platform/ClassStatics.h"
#include "platform/ShowResult.h"
#include "platform/StandInAdMode.h"

namespace engine {

// Where the advertising stand-ins play their advertisements: the game's own in-house screen
// sets itself here while its scene lives. Without one, nothing loads and nothing plays.
class AdScreen {
public:
    METRO_CLASS_VALUE(AdScreen, AdScreen*, instance, nullptr);

    virtual ~AdScreen() = default;
    // How each service behaves: 0 the first, 1 the second.
    virtual StandInAdMode Mode(int service) const = 0;
    virtual float LoadSeconds() const = 0;
    // Runs `action` after `seconds` of game time, unless the scene goes first.
    virtual void Later(float seconds, std::function<void()> action) = 0;
    // Plays one advertisement: `onReward` when it is watched to the end, then `onEnd` once.
    virtual void Play(int service, std::function<void()> onReward, std::function<void(ShowResult)> onEnd) = 0;
    virtual void ShowBanner(bool shown) = 0;
};

}  // namespace engine
