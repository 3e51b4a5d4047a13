/*
 * Writes a count of seconds as hours, minutes and seconds without the zero parts: 3605 gives 1시간
 * 5초, and a negative count gives 0초.
 */
#include "economy/WaitText.h"

std::string WaitText::Of(long long seconds) {
    if (seconds < 60) return std::to_string(seconds < 0 ? 0 : seconds) + "초";
    const long long h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
    std::string t;
    auto part = [&t](long long n, const char* unit) {
        if (!t.empty()) t += ' ';
        t += std::to_string(n);
        t += unit;
    };
    if (h > 0) part(h, "시간");
    if (m > 0) part(m, "분");
    if (s > 0) part(s, "초");
    return t;
}
