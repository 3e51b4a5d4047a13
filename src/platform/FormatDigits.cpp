#include "platform/FormatDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/Compat.h"  // to_chars with a precision

namespace numberformat {

namespace {
__extension__ typedef unsigned __int128 uint128;
}

void FormatDigits::SetInteger(std::uint64_t magnitude, bool isNegative) {
    negative = isNegative;
    if (magnitude == 0) {
        digits[0] = 0;
        scale = 0;
        return;
    }
    auto r = std::to_chars(digits, digits + 24, magnitude);
    *r.ptr = 0;
    scale = static_cast<int>(r.ptr - digits);
}

void FormatDigits::SetDecimal(const Decimal& d) {
    kind = NumberFormat::Arg::Kind::Dec;
    precision = 29;
    negative = d.IsNegative();
    char tmp[40];
    int len = 0;
    uint128 c = d.Coefficient();
    while (c != 0) {
        tmp[len++] = static_cast<char>('0' + static_cast<int>(c % 10));
        c /= 10;
    }
    for (int i = 0; i < len; ++i) digits[i] = tmp[len - 1 - i];
    digits[len] = 0;
    scale = len - d.Scale();
}

bool FormatDigits::SetFloating(double v, int digitsKept, NumberFormat::Arg::Kind valueKind) {
    kind = valueKind;
    precision = digitsKept;
    if (!std::isfinite(v)) return false;
    negative = std::signbit(v);
    if (v == 0) {
        digits[0] = 0;
        scale = 0;
        return true;
    }
    // Plenty of exact digits beyond the cut, so the cut sees the true remainder.
    char buf[96];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, digitsKept + 24);
    *r.ptr = 0;
    const char* e = std::strchr(buf, 'e');
    int exponent = std::atoi(e + 1);
    // buf is "d.ddd...e+XX": collect the mantissa digits.
    char all[64] = {};  // cleared only to quiet a false maybe-uninitialized warning
    int count = 0;
    for (const char* p = buf; p < e && count < digitsKept + 1; ++p)
        if (*p != '.') all[count++] = *p;
    bool up = count > digitsKept && all[digitsKept] >= '5';
    int len = std::min(count, digitsKept);
    if (up) {
        int i = len - 1;
        while (i >= 0 && all[i] == '9') --i;
        if (i < 0) {
            all[0] = '1';
            len = 1;
            ++exponent;
        } else {
            ++all[i];
            len = i + 1;
        }
    }
    while (len > 0 && all[len - 1] == '0') --len;
    std::memcpy(digits, all, static_cast<std::size_t>(len));
    digits[len] = 0;
    scale = exponent + 1;
    return true;
}

int FormatDigits::Round(int pos) {
    char* dig = digits;
    int i = 0;
    while (i < pos && dig[i] != 0) ++i;
    if (i == pos && dig[i] >= '5') {
        while (i > 0 && dig[i - 1] == '9') --i;
        if (i > 0) {
            ++dig[i - 1];
        } else {
            ++scale;
            dig[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && dig[i - 1] == '0') --i;
    }
    if (i == 0) {
        scale = 0;
        negative = false;
    }
    dig[i] = 0;
    return i;
}

}  // namespace numberformat
