#pragma once
#include <cstdint>
#include <string_view>
#include "state/SaveValueTypes.h"

// The state of one metro line: trains and vehicle bases, and per station slot or section what has
// been bought. Only trainExpandStatus is made here; a new game's arrays come from the line's scene
// data.
struct LineData {
    static constexpr std::string_view kClassName = "LineData";

    int32_t limitTrain = 0;
    int32_t numOfTrain = 0;
    int32_t numOfBase = 0;
    int32_t numOfBaseEx = 0;
    NullableArray<bool> hasStation;
    NullableArray<bool> connected;
    NullableArray<bool> hasAllStations;
    NullableArray<bool> installed;
    NullableArray<int32_t> trainExpandStatus = MakeArray<int32_t>(4);
    NullableArray<bool> sectionExpanded;

    bool operator==(const LineData&) const = default;

    // The saved members in their stored order; reading, writing and the JSON form all go by it.
    template <class V, class Self>
    static void Visit(V& v, Self& r) {
        v.Field("limitTrain", r.limitTrain);
        v.Field("numOfTrain", r.numOfTrain);
        v.Field("numOfBase", r.numOfBase);
        v.Field("numOfBaseEx", r.numOfBaseEx);
        v.Field("hasStation", r.hasStation);
        v.Field("connected", r.connected);
        v.Field("hasAllStations", r.hasAllStations);
        v.Field("installed", r.installed);
        v.Field("trainExpandStatus", r.trainExpandStatus);
        v.Field("sectionExpanded", r.sectionExpanded);
    }
};
