/*
 * Formats spans and figures as short text for the reports: 5400 seconds reads "1.5 h", and numbers
 * keep six significant digits.
 */
#include "SimCommon.h"

#include <cstdio>

namespace sim {

std::string Duration(double s) {
    char b[64];
    if (s < 3600) std::snprintf(b, sizeof b, "%.1f min", s / 60);
    else if (s < 86400 * 2) std::snprintf(b, sizeof b, "%.1f h", s / 3600);
    else std::snprintf(b, sizeof b, "%.1f d", s / 86400);
    return b;
}

std::string Num(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.6g", v);
    return b;
}

}  // namespace sim
