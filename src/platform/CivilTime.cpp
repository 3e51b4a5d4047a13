#include "platform/CivilTime.h"

#include <ctime>

namespace engine {

namespace {
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
}  // namespace

int64_t CivilTime::DaysFromCivil(int year, int month, int day) {
    using namespace std::chrono;
    const int64_t months = int64_t{year} * 12 + (month - 1);
    const auto y = static_cast<int>(FloorDiv(months, 12));
    const auto m = static_cast<unsigned>(months - int64_t{y} * 12 + 1);
    const sys_days first = std::chrono::year{y} / std::chrono::month{m} / 1;
    return first.time_since_epoch().count() + (day - 1);
}

CivilTime CivilTime::CivilFromDays(int64_t days) {
    using namespace std::chrono;
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    CivilTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    return t;
}

bool CivilTime::ValidDate(int year, int month, int day) {
    namespace chr = std::chrono;
    // std::chrono::year keeps a short: wider years would wrap into range.
    if (year < static_cast<int>(chr::year::min()) || year > static_cast<int>(chr::year::max())) return false;
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;  // both kept in a byte
    const chr::year_month_day ymd{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                                  chr::day{static_cast<unsigned>(day)}};
    return ymd.ok();
}

CivilTime CivilTime::FromTicks(int64_t ticks) {
    const int64_t days = FloorDiv(ticks, kTicksPerDay);
    const int64_t secs = (ticks - days * kTicksPerDay) / kTicksPerSecond;
    CivilTime t = CivilFromDays(days - kUnixEpochTicks / kTicksPerDay);
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs / 60 % 60);
    t.second = static_cast<int>(secs % 60);
    return t;
}

int64_t CivilTime::Ticks() const { return TicksFromCivil(year, month, day, hour, minute, second); }

int64_t TicksFromCivil(int year, int month, int day, int hour, int minute, int second) {
    const int64_t secs = CivilTime::DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return CivilTime::kUnixEpochTicks + secs * CivilTime::kTicksPerSecond;
}

int64_t LocalTicks(std::chrono::system_clock::time_point at) {
    using namespace std::chrono;
    const int64_t us = duration_cast<microseconds>(at.time_since_epoch()).count();
    const std::time_t secs = static_cast<std::time_t>(FloorDiv(us, 1'000'000));
    std::tm local{};
    localtime_r(&secs, &local);
    const int64_t wall = TicksFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                        local.tm_min, local.tm_sec);
    return wall + (us - int64_t{secs} * 1'000'000) * 10;
}

int64_t LocalWallTicks() {
    return LocalTicks(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
}

}  // namespace engine
