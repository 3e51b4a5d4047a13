#include "platform/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/CustomFormat.h"
#include "platform/FormatCache.h"
#include "platform/FormatDigits.h"
#include "platform/FormatSymbols.h"
#include "platform/MyriadWriter.h"
#include "platform/PowersOfTen.h"
#include "platform/SimpleFormat.h"
#include "platform/Utf8.h"

namespace {

using namespace numberformat;
using Kind = NumberFormat::Arg::Kind;

constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kPositiveInfinity = "Infinity";
constexpr std::string_view kNegativeInfinity = "-Infinity";

constexpr int kDoublePrecision = 15;
constexpr int kSinglePrecision = 7;

[[noreturn]] void ThrowFormatError() { throw std::invalid_argument("Input string was not in a correct format."); }

void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out.push_back(expChar);
    if (value < 0) {
        out.push_back(kNegativeSign);
        value = -value;
    } else if (positiveSign) {
        out.push_back('+');
    }
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    int len = static_cast<int>(r.ptr - buf);
    for (int i = len; i < minDigits; ++i) out.push_back('0');
    out.append(buf, r.ptr);
}

// Short copies move 16 bytes at once; every source and destination here has that many spare
// bytes behind it.
constexpr std::size_t kSlack = SimpleFormat::kSlack;

inline char* CopyShort(char* w, const char* src, std::size_t len) {
    if (len <= kSlack) std::memcpy(w, src, kSlack);
    else std::memcpy(w, src, len);
    return w + len;
}

// Bytes EmitSimple may write for `width` digits (kSlack spare ones included).
std::size_t EmitBound(const SimpleFormat& s, int width) {
    return 1 + s.literals.size() + 2 * static_cast<std::size_t>(width) + kSlack;
}

// Writes the number, given as `width` digit characters (padded with leading zeros to the
// leftmost '0', grouped by three when the format groups), in the format; returns the end. Runs
// take the digits at their positions, the first one also every digit left of it; literals are
// always copied.
char* EmitSimple(char* w, const SimpleFormat& s, bool negative, const char* text, int width) {
    const int separators = s.grouped && width > 0 ? (width - 1) / kGroupSize : 0;
    const std::size_t textLength = static_cast<std::size_t>(width) + static_cast<std::size_t>(separators);
    if (negative) *w++ = kNegativeSign;
    w = CopyShort(w, s.literals.data(), s.leadLength);
    // Where the digit at position p starts in text.
    auto offset = [&](int p) -> std::size_t {
        if (!s.grouped) return static_cast<std::size_t>(width - p);
        return static_cast<std::size_t>(width - p + separators - (p - 1) / kGroupSize);
    };
    bool first = true;
    for (const SimpleFormat::Run& run : s.runs) {
        const int upper = first ? width : std::min(run.highest, width);
        first = false;
        if (upper >= run.lowest) {
            // The separator after the lowest digit belongs to the run as well.
            std::size_t from = offset(upper);
            std::size_t to = run.lowest == 1 ? textLength : offset(run.lowest - 1);
            w = CopyShort(w, text + from, to - from);
        }
        w = CopyShort(w, s.literals.data() + run.literalStart, run.literalLength);
    }
    return w;
}

// Puts in separators after every digit at a position 3k + 1 (k >= 1), counting from the right.
void GroupDigits(const char* plain, int width, char* g) {
    for (int p = width; p >= 1; --p) {
        *g++ = *plain++;
        if (p > 1 && (p - 1) % kGroupSize == 0) *g++ = kGroupSeparator;
    }
}

// Emits through stack buffers when they are large enough, else through the heap.
void AppendSimple(std::string& out, const SimpleFormat& s, bool negative, const char* plain, int width) {
    char stack[320];
    const std::size_t textBound = 2 * static_cast<std::size_t>(width) + kSlack;
    const std::size_t bound = EmitBound(s, width);
    std::string heap;
    const char* text = plain;
    char* buffer = stack;
    if (s.grouped) {
        char* grouped = stack;
        if (textBound + bound > sizeof stack) {
            heap.resize(textBound + bound);
            grouped = heap.data();
        }
        GroupDigits(plain, width, grouped);
        text = grouped;
        buffer = grouped + textBound;
    } else if (bound > sizeof stack) {
        heap.resize(bound);
        buffer = heap.data();
    }
    char* end = EmitSimple(buffer, s, negative, text, width);
    out.append(buffer, static_cast<std::size_t>(end - buffer));
}

// Eight decimal digits of v < 10^8 as text in one word, the first digit in the lowest byte:
// each step splits every lane in two at once (4 + 4 digits, then 2 + 2, then 1 + 1), with
// multiplications that stay inside their lanes.
inline std::uint64_t EightDigits(std::uint32_t v) {
    std::uint64_t x = (v / 10000) | (static_cast<std::uint64_t>(v % 10000) << 32);
    const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007FULL;  // / 100 for lanes below 10^4
    x = hundreds | ((x - hundreds * 100) << 16);
    const std::uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000FULL;  // / 10 for lanes below 100
    x = tens | ((x - tens * 10) << 8);
    return x + 0x3030303030303030ULL;
}

// All 20 digits of v with leading zeros, as 24 characters in words[0..3) (the first four are
// zeros too); words[3..7) are zero so that a 32-byte copy from any of the 24 may run past the end.
constexpr int kDigitWords = 7;

inline void TwentyFourDigits(std::uint64_t v, std::uint64_t (&words)[kDigitWords]) {
    constexpr std::uint64_t kZeros = 0x3030303030303030ULL;
    // Most parts of amounts have at most eight digits, and few reach 10^16: only the words that
    // hold digits are worked out.
    words[0] = kZeros;
    words[1] = kZeros;
    if (v < 100000000) {
        words[2] = EightDigits(static_cast<std::uint32_t>(v));
    } else if (v < 10000000000000000ULL) {
        const std::uint64_t q = v / 100000000;
        words[1] = EightDigits(static_cast<std::uint32_t>(q));
        words[2] = EightDigits(static_cast<std::uint32_t>(v - q * 100000000));
    } else {
        const std::uint64_t q = v / 100000000;
        const std::uint64_t top = q / 100000000;  // at most 1844
        words[0] = EightDigits(static_cast<std::uint32_t>(top));
        words[1] = EightDigits(static_cast<std::uint32_t>(q - top * 100000000));
        words[2] = EightDigits(static_cast<std::uint32_t>(v - q * 100000000));
    }
    for (int i = 3; i < kDigitWords; ++i) words[i] = 0;
}

// The usual amount texts ("####자####해####경", "####만###0"): no grouping, at most 24 digits
// with the padding, short literals and runs. Every copy is a fixed 16 or 32 bytes whose length
// only moves the write position, so nothing here branches on the number.
void AppendCompactInteger(std::string& out, std::uint64_t magnitude, bool negative, const SimpleFormat& s) {
    std::uint64_t digits[kDigitWords];
    TwentyFourDigits(magnitude, digits);
    const int width = std::max(magnitude == 0 ? 0 : MyriadWriter::DigitCount(magnitude), s.firstZero);
    char buffer[1 + 128 + kSlack + 24 + 2 * kSlack];  // sign, literals with their spare bytes, digits
    char* const begin = buffer;
    char* w = begin;
    *w = kNegativeSign;
    w += negative && magnitude != 0 ? 1 : 0;
    std::memcpy(w, s.literals.data(), kSlack);
    w += s.leadLength;
    const char* text = reinterpret_cast<const char*>(digits);
    const SimpleFormat::Run* run = s.runs.data();
    const SimpleFormat::Run* const last = run + s.runs.size();
    if (run != last) {
        // The first run also takes every digit left of it: up to 24.
        const char* from = text + 24 - width;
        std::memcpy(w, from, 2 * kSlack);
        w += std::max(width - run->lowest + 1, 0);
        std::memcpy(w, s.literals.data() + run->literalStart, kSlack);
        w += run->literalLength;
        for (++run; run != last; ++run) {
            const int upper = std::min(run->highest, width);
            std::memcpy(w, text + 24 - upper, kSlack);
            w += std::max(upper - run->lowest + 1, 0);
            std::memcpy(w, s.literals.data() + run->literalStart, kSlack);
            w += run->literalLength;
        }
    }
    out.append(begin, static_cast<std::size_t>(w - begin));
}

// A whole number straight from its binary value, without the general digit record: its digits
// padded with zeros to the leftmost '0'.
void AppendSimpleInteger(std::string& out, std::uint64_t magnitude, bool negative, const SimpleFormat& s) {
    if (s.compact) {
        AppendCompactInteger(out, magnitude, negative, s);
        return;
    }
    const int n = MyriadWriter::DigitCount(magnitude);
    const int width = std::max(n, s.firstZero);
    const int padded = std::max(width, 24);
    char stack[64 + kSlack];
    std::string heap;
    char* plain = stack;
    if (padded > 64) {
        heap.resize(static_cast<std::size_t>(padded) + kSlack);
        plain = heap.data();
    }
    std::memset(plain, '0', static_cast<std::size_t>(padded - 24));
    std::uint64_t digits[kDigitWords];
    TwentyFourDigits(magnitude, digits);
    std::memcpy(plain + padded - 24, digits, 24);
    AppendSimple(out, s, negative && n != 0, plain + padded - width, width);
}

// The general rules below, narrowed to a single section of placeholders, commas and literals:
// the number rounded to a whole one, then placed like an integer.
void FormatSimple(std::string& out, FormatDigits& number, const SimpleFormat& s) {
    int stored = 0;
    if (number.digits[0] != 0) {
        stored =
            number.kind == Kind::Unsigned || number.kind == Kind::Signed ? number.scale : number.Round(number.scale);
    } else {
        number.negative = false;
        number.scale = 0;
    }
    const int n = number.scale;
    const int width = std::max(s.firstZero, n);
    char stack[64 + kSlack];
    std::string heap;
    char* plain = stack;
    if (width > 64) {
        heap.resize(static_cast<std::size_t>(width) + kSlack);
        plain = heap.data();
    }
    std::memset(plain, '0', static_cast<std::size_t>(width));
    std::memcpy(plain + (width - n), number.digits, static_cast<std::size_t>(stored));
    AppendSimple(out, s, number.negative, plain, width);
}

void FormatCustom(std::string& out, FormatDigits& number, std::string_view format) {
    if (const SimpleFormat* simple = FormatCache::Simple(format)) {
        FormatSimple(out, number, *simple);
        return;
    }
    CustomFormat::Append(out, number, format);
}

// Standard format letter and precision ("N0" -> 'N', 0); 0 when the format is a custom one.
char ParseStandard(std::string_view f, int& digits) {
    digits = -1;
    if (f.empty()) return 'G';
    char ch = f[0];
    if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))) return 0;
    std::size_t p = 1;
    if (p < f.size() && f[p] >= '0' && f[p] <= '9') {
        int n = f[p++] - '0';
        while (p < f.size() && f[p] >= '0' && f[p] <= '9') {
            n = n * 10 + (f[p++] - '0');
            if (n >= 10) break;
        }
        digits = n;
    }
    return p == f.size() ? ch : 0;
}

void AppendGeneral(std::string& out, const FormatDigits& n, int maxDigits, char expChar, bool suppressScientific) {
    int digPos = n.scale;
    bool scientific = false;
    if (!suppressScientific && (digPos > maxDigits || digPos < -3)) {
        digPos = 1;
        scientific = true;
    }
    const char* dig = n.digits;
    if (digPos > 0) {
        do {
            out.push_back(*dig != 0 ? *dig++ : '0');
        } while (--digPos > 0);
    } else {
        out.push_back('0');
    }
    if (*dig != 0 || digPos < 0) {
        out.push_back(kDecimalSeparator);
        while (digPos < 0) {
            out.push_back('0');
            ++digPos;
        }
        while (*dig != 0) out.push_back(*dig++);
    }
    if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true);
}

void AppendFixed(std::string& out, FormatDigits& n, int precision, bool grouped) {
    n.Round(n.scale + precision);
    if (n.negative) out.push_back(kNegativeSign);
    int digPos = n.scale;
    const char* dig = n.digits;
    if (digPos > 0) {
        int integerDigits = digPos;
        for (int k = integerDigits; k > 0; --k) {
            out.push_back(*dig != 0 ? *dig++ : '0');
            if (grouped && k > 1 && (k - 1) % kGroupSize == 0) out.push_back(kGroupSeparator);
        }
    } else {
        out.push_back('0');
    }
    if (precision > 0) {
        out.push_back(kDecimalSeparator);
        if (digPos < 0) {
            int zeros = std::min(-digPos, precision);
            out.append(static_cast<std::size_t>(zeros), '0');
            precision -= zeros;
        }
        while (precision-- > 0) out.push_back(*dig != 0 ? *dig++ : '0');
    }
}

// The standard formats on a number already taken at its working precision.
void AppendStandard(std::string& out, FormatDigits& n, char fmt, int digits) {
    switch (fmt) {
        case 'F':
        case 'f':
        case 'N':
        case 'n': AppendFixed(out, n, digits < 0 ? 2 : digits, fmt == 'N' || fmt == 'n'); return;
        case 'G':
        case 'g': {
            bool rounding = true;
            if (digits < 1) {
                if (n.kind == Kind::Dec && digits == -1) {
                    rounding = false;  // a decimal keeps its trailing zeros: 1.10 stays 1.10
                } else {
                    digits = n.precision;
                }
            }
            if (rounding) n.Round(digits);
            if (n.negative) out.push_back(kNegativeSign);
            AppendGeneral(out, n, digits, fmt == 'G' ? 'E' : 'e', !rounding);
            return;
        }
        default: ThrowFormatError();
    }
}

void AppendInteger(std::string& out, std::uint64_t magnitude, bool negative, std::string_view format) {
    int digits;
    char fmt = ParseStandard(format, digits);
    if (fmt == 'D' || fmt == 'd' || ((fmt == 'G' || fmt == 'g') && digits < 1)) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
        int len = static_cast<int>(r.ptr - buf);
        if (negative) out.push_back(kNegativeSign);
        if (fmt == 'D' || fmt == 'd')
            for (int i = len; i < digits; ++i) out.push_back('0');
        out.append(buf, r.ptr);
        return;
    }
    if (fmt == 0) {
        if (const SimpleFormat* simple = FormatCache::Simple(format)) {
            AppendSimpleInteger(out, magnitude, negative, *simple);
            return;
        }
    }
    FormatDigits n;
    n.SetInteger(magnitude, negative);
    n.precision = 20;
    if (fmt == 0) {
        FormatCustom(out, n, format);
        return;
    }
    AppendStandard(out, n, fmt, digits);
}

void AppendFloating(std::string& out, double v, Kind kind, std::string_view format) {
    const int basePrecision = kind == Kind::Single ? kSinglePrecision : kDoublePrecision;
    int digits;
    char fmt = ParseStandard(format, digits);
    int precision = basePrecision;
    if ((fmt == 'G' || fmt == 'g') && digits > basePrecision) precision = kind == Kind::Single ? 9 : 17;
    if (fmt == 'R' || fmt == 'r') {
        // The shorter text when it reads back as the same value.
        FormatDigits n;
        if (!n.SetFloating(v, basePrecision, kind)) {
            out.append(std::isnan(v) ? kNaN : v > 0 ? kPositiveInfinity : kNegativeInfinity);
            return;
        }
        std::string shortText;
        FormatDigits copy = n;
        AppendStandard(shortText, copy, 'G', basePrecision);
        double back = std::strtod(shortText.c_str(), nullptr);
        bool same = kind == Kind::Single ? static_cast<float>(back) == static_cast<float>(v) : back == v;
        if (same) {
            out += shortText;
            return;
        }
        int longPrecision = kind == Kind::Single ? 9 : 17;
        n.SetFloating(v, longPrecision, kind);
        AppendStandard(out, n, 'G', longPrecision);
        return;
    }
    FormatDigits n;
    if (!n.SetFloating(v, precision, kind)) {
        out.append(std::isnan(v) ? kNaN : v > 0 ? kPositiveInfinity : kNegativeInfinity);
        return;
    }
    if (fmt == 0) {
        FormatCustom(out, n, format);
        return;
    }
    if (fmt == 'D' || fmt == 'd') ThrowFormatError();
    AppendStandard(out, n, fmt, digits);
}

void AppendDecimal(std::string& out, const Decimal& d, std::string_view format) {
    int digits;
    char fmt = ParseStandard(format, digits);
    FormatDigits n;
    n.SetDecimal(d);
    if (fmt == 0) {
        FormatCustom(out, n, format);
        return;
    }
    if (fmt == 'D' || fmt == 'd') ThrowFormatError();
    AppendStandard(out, n, fmt, digits);
}

}  // namespace

void NumberFormat::AppendValue(std::string& out, const Arg& value, std::string_view format) {
    switch (value.kind_) {
        case Kind::Unsigned: AppendUnsigned(out, value.u_, format); return;
        case Kind::Signed: {
            std::int64_t v = value.i_;
            std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
            AppendInteger(out, magnitude, v < 0, format);
            return;
        }
        case Kind::Single: AppendFloating(out, static_cast<double>(value.f_), Kind::Single, format); return;
        case Kind::Double: AppendFloating(out, value.d_, Kind::Double, format); return;
        case Kind::Dec: AppendDecimal(out, value.m_, format); return;
        case Kind::Text: out.append(value.s_); return;
        case Kind::Bool: out.append(value.u_ ? "True" : "False"); return;
    }
}

void NumberFormat::AppendUnsigned(std::string& out, std::uint64_t value, std::string_view format) {
    // Amount texts: a custom format of placeholders and units, known without parsing it for a
    // standard one (those start with a letter).
    if (!format.empty() && (format[0] == '#' || format[0] == '0')) {
        if (const MyriadLayout* myriad = FormatCache::Myriad(format)) {
            MyriadWriter::Any(out, value, *myriad);
            return;
        }
        if (const SimpleFormat* simple = FormatCache::Simple(format); simple && simple->compact) {
            AppendCompactInteger(out, value, false, *simple);
            return;
        }
    }
    AppendInteger(out, value, false, format);
}

NumberFormat::Compiled::Compiled(std::string_view format) : format_(format) {
    FormatCache::MakeMyriad(format_, layout_);
    // Plain: no lead, no '0', and any whole number's text (20 digits at most) within 48 bytes.
    const bool plain = layout_.leadLength == 0 && layout_.firstZero == 0 && layout_.fixedLength + 20 <= 64 - 16;
    switch (layout_.runs) {
        case 0: write_ = &WriteGeneral; break;
        case 1: write_ = plain ? &WriteMyriad<1, true> : &WriteMyriad<1, false>; break;
        case 2: write_ = plain ? &WriteMyriad<2, true> : &WriteMyriad<2, false>; break;
        case 3: write_ = plain ? &WriteMyriad<3, true> : &WriteMyriad<3, false>; break;
        default: write_ = &WriteMyriad<0, false>; break;
    }
    if (plain && layout_.runs <= 3) plain_ = layout_.runs;
}

template <int Runs, bool Plain>
void NumberFormat::WriteMyriad(std::string& out, std::uint64_t value, const Compiled& format) {
    if constexpr (Runs == 0) MyriadWriter::Loop(out, value, format.layout_);
    else MyriadWriter::Runs<Runs, Plain>(out, value, format.layout_);
}

void NumberFormat::WriteGeneral(std::string& out, std::uint64_t value, const Compiled& format) {
    AppendUnsigned(out, value, format.format_);
}

std::string NumberFormat::FormatValue(const Arg& value, std::string_view format) {
    std::string out;
    AppendValue(out, value, format);
    return out;
}

void NumberFormat::AppendFormatArgs(std::string& out, std::string_view format, std::span<const Arg> args) {
    const std::size_t len = format.size();
    std::size_t pos = 0;
    std::string escapedFormat;  // only for item formats that contain {{ or }}
    for (;;) {
        // Literal text up to the next item.
        std::size_t runStart = pos;
        char ch = 0;
        while (pos < len) {
            ch = format[pos];
            if (ch == '{' || ch == '}') {
                out.append(format.substr(runStart, pos - runStart));
                ++pos;
                if (pos < len && format[pos] == ch) {
                    out.push_back(ch);
                    ++pos;
                    runStart = pos;
                    continue;
                }
                if (ch == '}') ThrowFormatError();
                --pos;
                break;
            }
            ++pos;
        }
        if (pos >= len) {
            out.append(format.substr(runStart, len - runStart));
            return;
        }
        ++pos;  // past '{'
        if (pos == len || format[pos] < '0' || format[pos] > '9') ThrowFormatError();
        std::size_t index = 0;
        do {
            index = index * 10 + static_cast<std::size_t>(format[pos] - '0');
            ++pos;
            if (pos == len) ThrowFormatError();
        } while (format[pos] >= '0' && format[pos] <= '9' && index < 1000000);
        if (index >= args.size())
            throw std::invalid_argument(
                "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
        while (pos < len && format[pos] == ' ') ++pos;
        bool leftJustify = false;
        std::size_t width = 0;
        if (pos < len && format[pos] == ',') {
            ++pos;
            while (pos < len && format[pos] == ' ') ++pos;
            if (pos == len) ThrowFormatError();
            if (format[pos] == '-') {
                leftJustify = true;
                ++pos;
                if (pos == len) ThrowFormatError();
            }
            if (format[pos] < '0' || format[pos] > '9') ThrowFormatError();
            do {
                width = width * 10 + static_cast<std::size_t>(format[pos] - '0');
                ++pos;
                if (pos == len) ThrowFormatError();
            } while (format[pos] >= '0' && format[pos] <= '9' && width < 1000000);
        }
        while (pos < len && format[pos] == ' ') ++pos;
        std::string_view itemFormat;
        if (pos < len && format[pos] == ':') {
            ++pos;
            std::size_t start = pos;
            bool escaped = false;
            escapedFormat.clear();
            for (;;) {
                if (pos == len) ThrowFormatError();
                ch = format[pos++];
                if (ch == '{') {
                    if (pos < len && format[pos] == '{') {
                        if (!escaped) escapedFormat.assign(format.substr(start, pos - 1 - start));
                        escaped = true;
                        escapedFormat.push_back(ch);
                        ++pos;
                        continue;
                    }
                    ThrowFormatError();
                } else if (ch == '}') {
                    if (pos < len && format[pos] == '}') {
                        if (!escaped) escapedFormat.assign(format.substr(start, pos - 1 - start));
                        escaped = true;
                        escapedFormat.push_back(ch);
                        ++pos;
                        continue;
                    }
                    --pos;
                    break;
                }
                if (escaped) escapedFormat.push_back(ch);
            }
            itemFormat = escaped ? std::string_view(escapedFormat) : format.substr(start, pos - start);
        }
        if (pos >= len || format[pos] != '}') ThrowFormatError();
        ++pos;

        std::size_t before = out.size();
        AppendValue(out, args[index], itemFormat);
        if (width > 0) {
            std::size_t written = engine::Utf8Length(std::string_view(out).substr(before));
            if (written < width) {
                if (leftJustify) out.append(width - written, ' ');
                else out.insert(before, width - written, ' ');
            }
        }
    }
}
