#pragma once
#include <cstdint>
#include <string_view>
#include "state/SaveValueTypes.h"

// Drivers hired per rank and the salary countdown.
struct DriverData {
    static constexpr std::string_view kClassName = "DriverData";

    NullableArray<int32_t> numOfDrivers = MakeArray<int32_t>(11);
    int32_t salaryTimer = 0;

    // The saved members in their stored order; reading, writing and the JSON form all go by it.
    template <class V, class Self>
    static void Visit(V& v, Self& r) {
        v.Field("numOfDrivers", r.numOfDrivers);
        v.Field("salaryTimer", r.salaryTimer);
    }
};
