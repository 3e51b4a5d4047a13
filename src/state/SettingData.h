#pragma once
#include <cstdint>
#include <string_view>

// The player's settings.
struct SettingData {
    static constexpr std::string_view kClassName = "SettingData";

    float soundVolume = 1.0f;
    bool playTimeActive = true;
    bool updateAlarm = true;
    bool peaceEventGameActive = true;
    bool peddlerEventGameActive = true;
    int32_t easyPurchaseType = 1;
    bool addedMoneyEffect = true;
    int32_t backupRecommend = 0;

    // The saved members in their stored order; reading, writing and the JSON form all go by it.
    template <class V, class Self>
    static void Visit(V& v, Self& r) {
        v.Field("soundVolume", r.soundVolume);
        v.Field("playTimeActive", r.playTimeActive);
        v.Field("updateAlarm", r.updateAlarm);
        v.Field("peaceEventGameActive", r.peaceEventGameActive);
        v.Field("peddlerEventGameActive", r.peddlerEventGameActive);
        v.Field("easyPurchaseType", r.easyPurchaseType);
        v.Field("addedMoneyEffect", r.addedMoneyEffect);
        v.Field("backupRecommend", r.backupRecommend);
    }
};
