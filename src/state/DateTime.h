#pragma once
#include <cstdint>

// A point in time as the save files hold it: 100-nanosecond ticks since 0001-01-01 00:00
// in the frame its kind names (local wall clock, universal time, or not said).
struct DateTime {
    enum class Kind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

    // Largest tick count a date-time can hold (9999-12-31 23:59:59.9999999).
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999LL;

    int64_t ticks = 0;
    Kind kind = Kind::Unspecified;

    static DateTime Local(int64_t ticks) { return {ticks, Kind::Local}; }

    bool operator==(const DateTime&) const = default;
};
