// The quick routes of multiplication and of amount texts against slow references over many
// seeded operands: the decimal steps one by one for Multiply, and the custom-format rules
// spelt out digit by digit for the texts. Saves and texts depend on every last digit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "economy/MoneyUnitTranslator.h"
#include "platform/Decimal.h"
#include "platform/NumberFormat.h"
#include "platform/OverflowException.h"

namespace {

using u64 = std::uint64_t;
using MUT = MoneyUnitTranslator;
__extension__ typedef unsigned __int128 uint128;

constexpr u64 U = MUT::criteria;
constexpr u64 kMax = std::numeric_limits<u64>::max();

u64 Pow10(int k) {
    u64 p = 1;
    for (int i = 0; i < k; ++i) p *= 10;
    return p;
}

// ---- multiplication -----------------------------------------------------------------------

// What the decimal type gives step by step; "overflow" when a step throws.
std::string Reference(u64 low, u64 high, const Decimal& m) {
    try {
        const Decimal u(U);
        Decimal p = (Decimal(high) + Decimal(low) / u) * m;
        u64 h = p.ToUInt64();
        u64 l = ((p - Decimal(h)) * u).ToUInt64();
        return std::to_string(l) + " " + std::to_string(h);
    } catch (const OverflowException&) {
        return "overflow";
    }
}

// Ours; a refusal must leave the pair as it was.
template <class M>
std::string Ours(u64 low, u64 high, M m) {
    u64 l = low, h = high;
    try {
        MUT::Multiply(l, h, m);
        return std::to_string(l) + " " + std::to_string(h);
    } catch (const OverflowException&) {
        if (l != low || h != high) return "overflow, pair changed";
        return "overflow";
    }
}

struct Amounts {
    std::mt19937_64 rng;
    explicit Amounts(u64 seed) : rng(seed) {}

    u64 Low() {
        switch (rng() % 6) {
            case 0: return rng() % U;
            case 1: {
                const u64 edges[] = {0, 1, U - 1, U, U + 1, 2 * U - 1, 5 * U / 10, MUT::max - 1};
                return edges[rng() % 8];
            }
            case 2: {
                // Ends in 5 followed by zeros: the rounding ties of the decimal steps.
                int k = 1 + static_cast<int>(rng() % 16);
                return (rng() % (U / Pow10(k))) * Pow10(k) + 5 * Pow10(k - 1);
            }
            case 3: return rng() % Pow10(static_cast<int>(rng() % 17));
            default: return rng() % U;
        }
    }
    u64 High() {
        // 7922816251426 * 10^16 is just below 2^96, where the first step starts to round.
        const u64 edges[] = {0, 1, 9999, 7922816251425, 7922816251426, 7922816251427, kMax / 1000, kMax - 1, kMax};
        switch (rng() % 5) {
            case 0: return 0;
            case 1: return edges[rng() % 9];
            case 2: return 7922816251426 - 1000 + rng() % 2000;
            default: {
                int digits = static_cast<int>(rng() % 21);
                return digits == 20 ? rng() : rng() % Pow10(digits);
            }
        }
    }
    float Multiplier() {
        static const float typical[] = {0.0f,    -0.0f,       1.0f,  1.1f,  1.5f,    0.15f,  2.0f,  0.05f,   1.25f,
                                        0.9f,    3.0f,        0.33f, 0.5f,  10.f,    100.f,  1e-6f, 0.999f,  1.001f,
                                        1234.5f, 9.999999e6f, 3e9f,  -1.5f, -1e-30f, 1e-30f, 1e20f, 7.9e28f, 3e38f};
        switch (rng() % 5) {
            case 0:
            case 1: return typical[rng() % (sizeof typical / sizeof typical[0])];
            case 2: return static_cast<float>(rng() % 400000) / 100000.0f;
            case 3: {
                float f;
                std::uint32_t bits = static_cast<std::uint32_t>(rng());  // NaN, infinities and subnormals too
                std::memcpy(&f, &bits, sizeof f);
                return f;
            }
            default: return std::ldexp(static_cast<float>(rng() % 16777216), static_cast<int>(rng() % 80) - 50);
        }
    }
};

TEST(BigAmountFastPath, FloatMultiplyMatchesTheDecimalSteps) {
    Amounts a(2101);
    for (int i = 0; i < 300000; ++i) {
        u64 low = a.Low(), high = a.High();
        float m = a.Multiplier();
        std::string expected;
        try {
            expected = Reference(low, high, Decimal(m));
        } catch (const OverflowException&) {
            expected = "overflow";  // the float itself has no decimal
        }
        ASSERT_EQ(Ours(low, high, m), expected) << low << " " << high << " x " << m;
    }
}

TEST(BigAmountFastPath, IntegerMultiplyMatchesTheDecimalSteps) {
    Amounts a(2102);
    for (int i = 0; i < 100000; ++i) {
        u64 low = a.Low(), high = a.High();
        u64 m;
        switch (a.rng() % 4) {
            case 0: m = a.rng() % 11; break;
            case 1: m = a.rng() % Pow10(static_cast<int>(a.rng() % 20)); break;
            case 2: m = (u64{1} << 32) - 2 + a.rng() % 4; break;  // either side of the narrow route
            default: m = a.rng(); break;
        }
        ASSERT_EQ(Ours(low, high, m), Reference(low, high, Decimal(m))) << low << " " << high << " x " << m;
    }
}

// A few multipliers used over and over, as the game does, interleaved so that remembered
// conversions are replaced and found again.
TEST(BigAmountFastPath, RepeatedMultipliersStayExact) {
    Amounts a(2103);
    std::vector<float> pool;
    for (int i = 0; i < 300; ++i) pool.push_back(static_cast<float>(a.rng() % 3000000) / 1000000.0f);
    for (int i = 0; i < 200000; ++i) {
        u64 low = a.Low(), high = a.High();
        float m = pool[(a.rng() % 7 == 0) ? a.rng() % pool.size() : a.rng() % 12];
        ASSERT_EQ(Ours(low, high, m), Reference(low, high, Decimal(m))) << low << " " << high << " x " << m;
    }
}

// ---- amount texts -------------------------------------------------------------------------

// The custom-format rules for digit placeholders, commas and literals on a whole number, one
// character at a time: digits right-aligned to the placeholders, the leftmost one taking any
// extra digits, '#' beyond the number silent unless a '0' stands at or left of it, a comma
// between placeholders grouping by three, literals always copied.
std::string ReferenceText(std::int64_t sign, u64 magnitude, const std::string& f) {
    std::string digits = magnitude == 0 ? "" : std::to_string(magnitude);
    int placeholders = 0, firstZero = -1;
    bool grouped = false;
    for (std::size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            while (++i < f.size() && f[i] != c) {
            }
        } else if (c == '#' || c == '0') {
            if (c == '0' && firstZero < 0) firstZero = placeholders;
            ++placeholders;
        } else if (c == ',' && placeholders > 0) {
            grouped = true;  // the formats here have a placeholder after every comma
        }
    }
    const int n = static_cast<int>(digits.size());
    const int zeroFrom = firstZero < 0 ? 0 : placeholders - firstZero;  // position from the right
    const int width = std::max(n, zeroFrom);
    auto put = [&](std::string& out, int p) {
        out += p <= n ? digits[static_cast<std::size_t>(n - p)] : '0';
        if (grouped && p > 1 && (p - 1) % 3 == 0) out += ',';
    };
    std::string out = sign < 0 && magnitude != 0 ? "-" : "";
    int p = placeholders;
    bool first = true;
    for (std::size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '\\') {
            if (i + 1 < f.size()) {
                std::size_t len = (static_cast<unsigned char>(f[i + 1]) >= 0xE0) ? 3 : 1;
                out += f.substr(i + 1, len);
                i += len;
            }
        } else if (c == '\'' || c == '"') {
            while (++i < f.size() && f[i] != c) out += f[i];
        } else if (c == '#' || c == '0') {
            if (first) {
                for (int q = width; q > placeholders; --q) put(out, q);
                first = false;
            }
            if (p <= width) put(out, p);
            --p;
        } else if (c != ',') {
            out += c;
        }
    }
    return out;
}

TEST(BigAmountFastPath, AmountTextsFollowTheFormatRules) {
    std::mt19937_64 rng(2104);
    // The game's unit patterns, and random ones built from the same pieces.
    std::vector<std::string> formats = {"#,##0",        "#,###",
                                        "####만",       "####만###0",
                                        "####억",       "####억####만",
                                        "####조",       "####조####억",
                                        "####경",       "####해",
                                        "####해####경", "####자",
                                        "####자####해", "####자####해####경",
                                        "###0경",       "0,000,000",
                                        "#,#만##0",     "만",
                                        "'#'#\\만0",    "0"};
    const char* pieces[] = {"#", "#", "#", "0", ",", "만", "억", "조", "$", " ", "'a#'", "\"0\"", "\\#", "\\만", "-"};
    for (int i = 0; i < 400; ++i) {
        std::string f = rng() % 2 ? "#" : "0";
        for (int k = 1 + static_cast<int>(rng() % 14); k > 0; --k)
            f += pieces[rng() % (sizeof pieces / sizeof pieces[0])];
        f += rng() % 2 ? "#" : "0";  // no trailing comma: that one scales the number instead
        formats.push_back(f);
    }
    // Myriad shapes (a first run of any length over runs of exactly four, units between them),
    // with forced zeros, a lead, empty units, and a few that only just miss the shape: a unit
    // longer than 16 bytes, a group of three or five, a comma.
    const char* units[] = {"만", "억", "조", "경", "해", "자", "", "$", "'#,0.'", "\\0", "열여섯바이트를넘는단위"};
    auto group = [&](int n) {
        std::string g;
        for (int k = 0; k < n; ++k) g += rng() % 4 == 0 ? "0" : "#";
        return g;
    };
    for (int i = 0; i < 300; ++i) {
        std::string f = rng() % 8 == 0 ? "보유 " : "";
        f += group(1 + static_cast<int>(rng() % 6));
        for (int runs = static_cast<int>(rng() % 7); runs > 0; --runs) {
            f += units[rng() % (sizeof units / sizeof units[0])];
            int n = rng() % 30 == 0 ? 3 + 2 * static_cast<int>(rng() % 2) : 4;
            f += rng() % 40 == 0 ? group(2) + "," + group(n - 2) : group(n);
        }
        if (rng() % 2) f += units[rng() % 6];
        formats.push_back(f);
    }
    // The same formats taken apart once, as the game's amount texts are.
    std::vector<std::unique_ptr<NumberFormat::Compiled>> compiled;
    for (const std::string& f : formats) compiled.push_back(std::make_unique<NumberFormat::Compiled>(f));
    for (int i = 0; i < 300000; ++i) {
        const std::size_t which = i < 20000 ? static_cast<std::size_t>(i % 20) : rng() % formats.size();
        const std::string& f = formats[which];
        int digits = static_cast<int>(rng() % 21);
        u64 v = digits == 20 ? rng() : rng() % (Pow10(digits) + 1);
        if (rng() % 20 == 0) v = rng() % 3 == 0 ? kMax : rng() % 3 == 0 ? 0 : Pow10(static_cast<int>(rng() % 20));
        std::string expected = ReferenceText(1, v, f);
        ASSERT_EQ(NumberFormat::FormatValue(v, f), expected) << v << " in \"" << f << "\"";
        // The same through the signed form, both signs; the composite form appends after text.
        std::int64_t s = static_cast<std::int64_t>(v >> 1) * (rng() % 2 ? -1 : 1);
        u64 magnitude = s < 0 ? 0 - static_cast<u64>(s) : static_cast<u64>(s);
        ASSERT_EQ(NumberFormat::FormatValue(s, f), ReferenceText(s, magnitude, f)) << s << " in \"" << f << "\"";
        std::string out = "보유 ";
        NumberFormat::AppendValue(out, v, f);
        ASSERT_EQ(out, "보유 " + expected);
        out.resize(rng() % 40);  // before the text, with whatever room the string happens to have, or plenty
        if (rng() % 2) out.reserve(out.size() + 64 + rng() % 64);
        const std::string before = out;
        NumberFormat::AppendValue(out, v, *compiled[which]);
        ASSERT_EQ(out, before + expected) << v << " in compiled \"" << f << "\"";
    }
}

}  // namespace
