#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "economy/LargeVariable.h"
#include "economy/MoneyUnitTranslator.h"
#include "platform/Decimal.h"
#include "platform/OverflowException.h"

namespace {

using u64 = std::uint64_t;
using MUT = MoneyUnitTranslator;

constexpr u64 U = 10'000'000'000'000'000ULL;      // 10^16
constexpr u64 M = 10'000'000'000'000'000'000ULL;  // 10^19
constexpr u64 kMax = std::numeric_limits<u64>::max();

struct Pair {
    u64 low;
    u64 high;
};

::testing::AssertionResult PairIs(u64 low, u64 high, u64 expectedLow, u64 expectedHigh) {
    if (low == expectedLow && high == expectedHigh) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << low << ", " << high << "), expected (" << expectedLow << ", "
                                         << expectedHigh << ")";
}

#define EXPECT_PAIR(low, high, expectedLow, expectedHigh) \
    EXPECT_TRUE(PairIs((low), (high), (expectedLow), (expectedHigh)))

TEST(LargeVariableArithmetic, ArrangeCarriesWholeUnits) {
    u64 low = 25 * U / 10, high = 1;
    MUT::Arrange(low, high);
    EXPECT_PAIR(low, high, 5 * U / 10, 3u);
    low = U - 1;
    high = 7;
    MUT::Arrange(low, high);
    EXPECT_PAIR(low, high, U - 1, 7u);
    low = M - 1;
    high = 0;
    MUT::Arrange(low, high);
    EXPECT_PAIR(low, high, U - 1, 999u);
}

TEST(LargeVariableArithmetic, AddCases) {
    struct Case {
        Pair addend, start;
        bool ok;
        Pair result;
    };
    const Case cases[] = {
        {{9 * U / 10, 0}, {2 * U / 10, 7}, true, {1 * U / 10, 8}},
        {{M, 0}, {5, 5}, false, {5, 5}},
        {{M - 1, 0}, {0, 0}, true, {U - 1, 999}},
        // The sum reached 10^19: only the addend's whole units carry, low stays above 10^16.
        {{9'995'000'000'000'000'000ULL, 0}, {8 * U / 10, 0}, true, {13 * U / 10, 999}},
        {{0, 0}, {123, 456}, true, {123, 456}},
        {{U - 1, 0}, {1, 0}, true, {0, 1}},
        {{5, 2}, {7, 3}, true, {12, 5}},
        {{3 * U, 1}, {0, 0}, true, {0, 4}},  // a non-normalised addend is carried too
    };
    for (const Case& c : cases) {
        u64 low = c.start.low, high = c.start.high;
        EXPECT_EQ(MUT::Add(c.addend.low, c.addend.high, low, high), c.ok)
            << c.addend.low << "," << c.addend.high << " to " << c.start.low << "," << c.start.high;
        EXPECT_PAIR(low, high, c.result.low, c.result.high);
    }
}

TEST(LargeVariableArithmetic, SubtractCases) {
    struct Case {
        Pair subtrahend, start;
        bool ok;
        Pair result;
    };
    const Case cases[] = {
        {{3 * U / 10, 0}, {1 * U / 10, 2}, true, {8 * U / 10, 1}},
        {{25 * U / 10, 0}, {0, 3}, true, {5 * U / 10, 0}},
        {{5, 0}, {3, 0}, false, {3, 0}},
        {{7, 4}, {7, 4}, true, {0, 0}},
        {{8, 4}, {7, 4}, false, {7, 4}},          // one more than the amount
        {{0, 5}, {U - 1, 4}, false, {U - 1, 4}},  // high part larger
        {{U, 0}, {0, 1}, true, {0, 0}},           // non-normalised equal subtrahend
        {{M - 1, 0}, {U - 1, 999}, true, {0, 0}},
        {{M - 1, 0}, {U - 2, 999}, false, {U - 2, 999}},
        {{0, 0}, {42, 0}, true, {42, 0}},
    };
    for (const Case& c : cases) {
        u64 low = c.start.low, high = c.start.high;
        EXPECT_EQ(MUT::Subtract(c.subtrahend.low, c.subtrahend.high, low, high), c.ok)
            << c.subtrahend.low << "," << c.subtrahend.high << " from " << c.start.low << "," << c.start.high;
        EXPECT_PAIR(low, high, c.result.low, c.result.high);
    }
}

TEST(LargeVariableArithmetic, CompareNormalisesBothSides) {
    struct Case {
        Pair a, b;
        int expected;
    };
    const Case cases[] = {
        {{5, 1}, {U + 5, 0}, 0}, {{0, 2}, {9 * U / 10, 1}, 1},  {{9 * U / 10, 1}, {0, 2}, -1},
        {{U, 0}, {0, 1}, 0},     {{4, 7}, {5, 7}, -1},          {{6, 7}, {5, 7}, 1},
        {{0, 0}, {0, 0}, 0},     {{M - 1, 0}, {U - 1, 999}, 0}, {{0, kMax}, {U - 1, kMax - 1}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MUT::Compare(c.a.low, c.a.high, c.b.low, c.b.high), c.expected)
            << c.a.low << "," << c.a.high << " vs " << c.b.low << "," << c.b.high;
}

TEST(LargeVariableArithmetic, IntegerMultiply) {
    struct Case {
        Pair start;
        u64 multiple;
        Pair result;
    };
    const Case cases[] = {
        {{6 * U / 10, 2}, 3, {8 * U / 10, 7}},
        {{12345, 0}, 0, {0, 0}},
        {{3 * U + 4, 1}, 1, {4, 4}},  // 1 normalises
        {{U - 1, 0}, 10, {U - 10, 9}},
        // Beyond the exact range the decimal rounding decides the low digits.
        // 1.4 * 10^29 + 864197523 needs 97 bits: one digit goes, half to even.
        {{123456789, 2'000'000'000'000ULL}, 7, {864197520, 14'000'000'000'000ULL}},
    };
    for (const Case& c : cases) {
        u64 low = c.start.low, high = c.start.high;
        MUT::Multiply(low, high, c.multiple);
        EXPECT_PAIR(low, high, c.result.low, c.result.high)
            << c.start.low << "," << c.start.high << " x " << c.multiple;
    }
}

TEST(LargeVariableArithmetic, FloatMultiplyAtSevenDigits) {
    struct Case {
        Pair start;
        float multiple;
        Pair result;
    };
    const Case cases[] = {
        {{5, 3}, 1.5f, {5 * U / 10 + 7, 4}},  // 4.50000000000000075 units, below 1 dropped
        {{U / 10, 0}, 1.1f, {11 * U / 100, 0}},
        {{12345, 0}, 0.0f, {0, 0}},
        {{12345, 67}, 1.0f, {12345, 67}},
        {{U + 12345, 67}, 1.0f, {12345, 68}},  // 1 normalises
        {{999, 0}, 0.15f, {149, 0}},           // 149.85, exactly 0.15 at 7 digits
        {{3, 0}, 0.333333f, {0, 0}},
        {{1'000'000, 0}, 0.333333f, {333'333, 0}},
        {{0, 1}, 1e-6f, {10'000'000'000ULL, 0}},
        {{7, 0}, -0.01f, {0, 0}},  // -0.07 truncates to zero
    };
    for (const Case& c : cases) {
        u64 low = c.start.low, high = c.start.high;
        MUT::Multiply(low, high, c.multiple);
        EXPECT_PAIR(low, high, c.result.low, c.result.high)
            << c.start.low << "," << c.start.high << " x " << c.multiple;
    }
}

TEST(LargeVariableArithmetic, MultiplyOverflowLeavesThePairAlone) {
    u64 low = 5, high = kMax / 2 + 1;
    EXPECT_THROW(MUT::Multiply(low, high, 2.0f), OverflowException);
    EXPECT_PAIR(low, high, 5u, kMax / 2 + 1);
    EXPECT_THROW(MUT::Multiply(low, high, u64{2}), OverflowException);
    EXPECT_PAIR(low, high, 5u, kMax / 2 + 1);

    // Largest whole part that still fits.
    low = 0;
    high = kMax;
    MUT::Multiply(low, high, 1.0f);
    EXPECT_PAIR(low, high, 0u, kMax);

    // A negative product of 1 or less fails, whichever part is at fault.
    low = 0;
    high = 3;
    EXPECT_THROW(MUT::Multiply(low, high, -1.0f), OverflowException);
    EXPECT_PAIR(low, high, 0u, 3u);
    low = 100;
    high = 0;
    EXPECT_THROW(MUT::Multiply(low, high, -0.5f), OverflowException);
    EXPECT_PAIR(low, high, 100u, 0u);

    low = 1;
    high = 1;
    EXPECT_THROW(MUT::Multiply(low, high, std::numeric_limits<float>::infinity()), OverflowException);
    EXPECT_THROW(MUT::Multiply(low, high, std::numeric_limits<float>::quiet_NaN()), OverflowException);
    EXPECT_PAIR(low, high, 1u, 1u);
}

// Multiply takes a shortcut on 128-bit integers; it must give what the decimal steps give,
// overflow included, also where the decimal rounding shows in the low digits.
TEST(LargeVariableArithmetic, MultiplyMatchesTheDecimalSteps) {
    std::mt19937_64 rng(99);
    auto reference = [](u64& low, u64& high, const Decimal& m) {
        const Decimal u(U);
        Decimal p = (Decimal(high) + Decimal(low) / u) * m;
        u64 h = p.ToUInt64();
        u64 l = ((p - Decimal(h)) * u).ToUInt64();
        high = h;
        low = l;
    };
    const float typical[] = {1.1f, 1.5f, 0.15f, 0.05f, 0.33f, 2.0f, 1.25f, 0.999999f, 1234.567f, 9.999999e6f, 3e9f};
    for (int i = 0; i < 100000; ++i) {
        u64 low = rng() % (i % 3 == 0 ? M : U);
        int digits = static_cast<int>(rng() % 21);
        u64 high = digits == 20 ? rng() : rng() % [&] {
            u64 p = 1;
            for (int k = 0; k < digits; ++k) p *= 10;
            return p;
        }();
        bool integer = i % 4 == 0;
        float f = i % 2 ? typical[rng() % 11]
                        : std::ldexp(static_cast<float>(rng() % 16777216), static_cast<int>(rng() % 60) - 40);
        u64 n = rng() % (i % 8 == 0 ? kMax : 100000);
        Decimal m = integer ? Decimal(n) : Decimal(f);
        u64 l1 = low, h1 = high, l2 = low, h2 = high;
        bool threw1 = false, threw2 = false;
        try {
            if (integer) MUT::Multiply(l1, h1, n);
            else MUT::Multiply(l1, h1, f);
        } catch (const OverflowException&) {
            threw1 = true;
        }
        try {
            reference(l2, h2, m);
        } catch (const OverflowException&) {
            threw2 = true;
        }
        ASSERT_EQ(threw1, threw2) << low << "," << high << " x " << m.ToString();
        if (!threw1) {
            ASSERT_TRUE(PairIs(l1, h1, l2, h2)) << low << "," << high << " x " << m.ToString();
        }
    }
}

TEST(LargeVariableArithmetic, CalculatePercent) {
    struct Case {
        Pair start;
        u64 percentage;
        Pair result;
    };
    const Case cases[] = {
        {{12345, 0}, 5, {617, 0}},  // 617.25
        {{12345, 9}, 100, {12345, 9}},
        {{12345, 9}, 0, {0, 0}},
        {{10, 3}, 150, {5 * U / 10 + 15, 4}},  // exactly 1.5
        {{100, 0}, 33, {33, 0}},               // exactly 0.33, not the nearest float
        {{1'000'000'000, 0}, 33, {330'000'000, 0}},
        {{1'000'000'000, 0}, 7, {70'000'000, 0}},
        {{0, 2}, 300, {0, 6}},
    };
    for (const Case& c : cases) {
        u64 low = c.start.low, high = c.start.high;
        MUT::CalculatePercent(low, high, c.percentage);
        EXPECT_PAIR(low, high, c.result.low, c.result.high)
            << c.start.low << "," << c.start.high << " at " << c.percentage;
    }
}

TEST(LargeVariableArithmetic, SumOfIncreasingAndComputable) {
    EXPECT_EQ(MUT::GetSumOfIncreasing(4, 10, 5), 70u);
    EXPECT_EQ(MUT::GetSumOfIncreasing(1, 10, 5), 10u);
    EXPECT_EQ(MUT::GetSumOfIncreasing(0, 10, 5), 0u);
    EXPECT_EQ(MUT::GetSumOfIncreasing(100, 1, 1), 5050u);

    struct Case {
        u64 a, b;
        bool expected;
    };
    const Case cases[] = {
        {123, 45, true},
        {900'000'000, 20'000'000, false},  // 8 + 7 + 1
        {100'000'000, 10'000'000, true},   // 15
        {19, 59, true},                    // counted as 3 digits though the product has 4
        {0, 0, true},
        {9, 9, true},
        {9'999'999'999'999'999ULL, 2, false},  // 15 + 0 + 1
        {1'000'000'000'000'000ULL, 9, true},
    };
    for (const Case& c : cases) EXPECT_EQ(MUT::CheckComputable(c.a, c.b), c.expected) << c.a << " x " << c.b;
}

TEST(LargeVariableValue, OperatorsFollowTheOperations) {
    LargeVariable a(3, 0);
    LargeVariable b(5, 0);
    LargeVariable d = a - b;  // refused: a unchanged, not zero
    EXPECT_PAIR(d.lowUnit, d.highUnit, 3u, 0u);
    d = b - a;
    EXPECT_PAIR(d.lowUnit, d.highUnit, 2u, 0u);

    LargeVariable big(M, 0);
    LargeVariable s = a + big;  // refused addend
    EXPECT_PAIR(s.lowUnit, s.highUnit, 3u, 0u);
    s = LargeVariable(9 * U / 10, 0) + LargeVariable(2 * U / 10, 7);
    EXPECT_PAIR(s.lowUnit, s.highUnit, 1 * U / 10, 8u);

    LargeVariable m = LargeVariable(5, 3) * 1.5f;
    EXPECT_PAIR(m.lowUnit, m.highUnit, 5 * U / 10 + 7, 4u);
    m = LargeVariable(6 * U / 10, 2) * u64{3};
    EXPECT_PAIR(m.lowUnit, m.highUnit, 8 * U / 10, 7u);
    m = LargeVariable(6 * U / 10, 2) * 3u;
    EXPECT_PAIR(m.lowUnit, m.highUnit, 8 * U / 10, 7u);

    EXPECT_PAIR(LargeVariable::zero.lowUnit, LargeVariable::zero.highUnit, 0u, 0u);

    LargeVariable acc;
    acc += LargeVariable(U - 1, 0);
    acc += LargeVariable(1, 0);
    EXPECT_PAIR(acc.lowUnit, acc.highUnit, 0u, 1u);
    acc -= LargeVariable(1, 2);  // refused
    EXPECT_PAIR(acc.lowUnit, acc.highUnit, 0u, 1u);
}

TEST(LargeVariableValue, NonNormalisedPartsKeepTheirValue) {
    LargeVariable raw(3 * U + 7, 1);  // stored as given
    EXPECT_PAIR(raw.lowUnit, raw.highUnit, 3 * U + 7, 1u);
    LargeVariable same(7, 4);
    EXPECT_EQ(raw.Compare(same), 0);
    EXPECT_TRUE(raw <= same && raw >= same);
    EXPECT_FALSE(raw < same || raw > same);
    EXPECT_TRUE(raw < LargeVariable(8, 4));
    EXPECT_TRUE(raw > LargeVariable(U - 1, 3));

    LargeVariable diff = raw - LargeVariable(8, 0);  // right value, still not normalised
    EXPECT_PAIR(diff.lowUnit, diff.highUnit, 3 * U - 1, 1u);
    LargeVariable sum = raw + LargeVariable(U - 7, 0);
    EXPECT_PAIR(sum.lowUnit, sum.highUnit, 0u, 5u);
    LargeVariable times = raw * 1.0f;
    EXPECT_PAIR(times.lowUnit, times.highUnit, 7u, 4u);
}

}  // namespace
