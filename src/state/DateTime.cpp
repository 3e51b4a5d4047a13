#include "state/DateTime.h"

#include <chrono>
#include <ctime>

DateTime DateTime::NowLocal() {
    using namespace std::chrono;
    auto now = system_clock::now();
    auto unixTicks = duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(now.time_since_epoch()).count();
    std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    return Local(kUnixEpochTicks + unixTicks + static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond);
}
