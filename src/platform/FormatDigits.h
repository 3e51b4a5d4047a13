#pragma once

#include <cstdint>

#include "platform/Decimal.h"
#include "platform/NumberFormat.h"

namespace numberformat {

// A number as significant digits: value = 0.d1d2d3... * 10^scale. Zero has no digits.
struct FormatDigits {
    char digits[80];
    int scale = 0;
    bool negative = false;
    NumberFormat::Arg::Kind kind = NumberFormat::Arg::Kind::Unsigned;
    int precision = 0;  // significant digits the value was taken at

    void SetInteger(std::uint64_t magnitude, bool isNegative);
    void SetDecimal(const Decimal& d);
    // Significant digits of a float or double at `digitsKept` digits, half away from zero.
    // Returns false for NaN and the infinities.
    bool SetFloating(double v, int digitsKept, NumberFormat::Arg::Kind valueKind);
    // Rounds the digits to `pos` places after the leading one, half away from zero. Returns how
    // many digits are left.
    int Round(int pos);
};

}  // namespace numberformat
