#pragma once
#include <cstdint>
#include <string_view>

// The one-time event rewards already taken.
struct EventData {
    static constexpr std::string_view kClassName = "EventData";

    bool isRecommended = false;
    bool isSurveyed = false;
    bool isUpdateSurveyed = false;

    // The saved members in their stored order; reading, writing and the JSON form all go by it.
    template <class V, class Self>
    static void Visit(V& v, Self& r) {
        v.Field("isRecommended", r.isRecommended);
        v.Field("isSurveyed", r.isSurveyed);
        v.Field("isUpdateSurveyed", r.isUpdateSurveyed);
    }
};
