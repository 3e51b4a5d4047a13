#pragma once
#include <cstdint>
#include <string_view>
#include "state/DateTime.h"

// Play progress: play time, the one-time conversion and revision flags, tutorials, the station
// background, the update notes seen and the time of the last save.
struct PlayData {
    static constexpr std::string_view kClassName = "PlayData";

    int32_t playTimeHour = 0;
    int32_t playTimeMin = 0;
    int32_t playTimeSec = 0;
    bool isConverted = false;
    bool isRevised = false;
    bool notTutorialPlayed = true;
    bool rentTutorialPlayed = false;
    bool notBankTutorialPlayed = true;
    int32_t backgroundType = 0;
    int32_t patchNoteVersionCode = 0;
    DateTime recentConnectedTime;

    // The saved members in their stored order; reading, writing and the JSON form all go by it.
    template <class V, class Self>
    static void Visit(V& v, Self& r) {
        v.Field("playTimeHour", r.playTimeHour);
        v.Field("playTimeMin", r.playTimeMin);
        v.Field("playTimeSec", r.playTimeSec);
        v.Field("isConverted", r.isConverted);
        v.Field("isRevised", r.isRevised);
        v.Field("notTutorialPlayed", r.notTutorialPlayed);
        v.Field("rentTutorialPlayed", r.rentTutorialPlayed);
        v.Field("notBankTutorialPlayed", r.notBankTutorialPlayed);
        v.Field("backgroundType", r.backgroundType);
        v.Field("patchNoteVersionCode", r.patchNoteVersionCode);
        v.Field("recentConnectedTime", r.recentConnectedTime);
    }
};
