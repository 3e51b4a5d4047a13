#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

// A calendar date and time of day with no time zone (proleptic Gregorian), and its .NET ticks:
// 100 ns since 0001-01-01 00:00, the unit of the saves and of the game's clocks.
struct CivilTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;

    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    // Days since 1970-01-01 (negative before). A day or month past its end runs on into the
    // next, as the arithmetic does.
    static int64_t DaysFromCivil(int year, int month, int day);
    // The date of a day count since 1970-01-01, at midnight.
    static CivilTime CivilFromDays(int64_t days);
    // A real day of a real month (29 February only in leap years).
    static bool ValidDate(int year, int month, int day);
    // Floored: ticks before a midnight belong to the day before, also before 0001-01-01.
    static CivilTime FromTicks(int64_t ticks);
    int64_t Ticks() const;
};

// .NET ticks of a civil date-time (no time zone applied).
int64_t TicksFromCivil(int year, int month, int day, int hour, int minute, int second);
// .NET ticks of the machine's local wall clock at a moment.
int64_t LocalTicks(std::chrono::system_clock::time_point at);
// .NET ticks of the machine's local time now, to the second (the hosts' start time).
int64_t LocalWallTicks();

}  // namespace engine
