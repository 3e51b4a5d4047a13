#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/Decimal.h"
#include "platform/OverflowException.h"

namespace {

__extension__ typedef unsigned __int128 uint128;

// "-12.340" -> coefficient 12340, scale 3, negative.
Decimal Dec(const std::string& text) {
    bool negative = !text.empty() && text[0] == '-';
    uint128 c = 0;
    int scale = -1;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        if (text[i] == '.') {
            scale = 0;
            continue;
        }
        c = c * 10 + static_cast<unsigned>(text[i] - '0');
        if (scale >= 0) ++scale;
    }
    return Decimal::FromParts(c, scale < 0 ? 0 : scale, negative);
}

TEST(DecimalConversion, FloatTakesSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {1.1f, "1.1"},
        {0.05f, "0.05"},
        {0.33f, "0.33"},
        {1.5f, "1.5"},
        {0.15f, "0.15"},
        {100.0f, "100"},
        {1234567.0f, "1234567"},
        {0.1f, "0.1"},
        {3.14159265f, "3.141593"},
        {-2.5f, "-2.5"},
        {1e-6f, "0.0000010"},  // 10^7 rounded up keeps one zero, as the reference does
        {1e-25f, "0.0000000000000000000000001"},
        {16777216.0f, "16777220"},         // eighth digit rounded away
        {12345665.0f, "12345660"},         // exact tie: to even
        {12345675.0f, "12345680"},         // exact tie: to even
        {1234567.5f, "1234568"},           // exact tie: to even
        {1234566.5f, "1234566"},           // exact tie: to even
        {0.00048828125f, "0.0004882812"},  // 2^-11, an exact tie
        {7.9e28f, "79000000000000000000000000000"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1e-30f, "0"},  // below the smallest scale
        {std::numeric_limits<float>::denorm_min(), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Decimal(c.value).ToString(), c.text) << c.value;

    EXPECT_THROW(static_cast<void>(Decimal(8e28f)), OverflowException);
    EXPECT_THROW(static_cast<void>(Decimal(std::numeric_limits<float>::infinity())), OverflowException);
    EXPECT_THROW(static_cast<void>(Decimal(-std::numeric_limits<float>::infinity())), OverflowException);
    EXPECT_THROW(static_cast<void>(Decimal(std::numeric_limits<float>::quiet_NaN())), OverflowException);
}

TEST(DecimalConversion, IntegersAndParts) {
    EXPECT_EQ(Decimal(std::uint64_t{18446744073709551615ULL}).ToString(), "18446744073709551615");
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(Decimal(-5).ToString(), "-5");
    EXPECT_EQ(Decimal(0).ToString(), "0");
    EXPECT_EQ(Dec("0.000").ToString(), "0.000");
    EXPECT_EQ(Dec("79228162514264337593543950335").ToString(), "79228162514264337593543950335");
    EXPECT_THROW(Decimal::FromParts(static_cast<uint128>(1) << 96, 0, false), OverflowException);
    EXPECT_THROW(Decimal::FromParts(1, 29, false), std::invalid_argument);
}

TEST(DecimalArithmetic, ResultsMatchTheReferenceDecimal) {
    // Expected texts are those of the platform's System.Decimal, scale included.
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* result;
    };
    const Case cases[] = {
        {"1", '/', "3", "0.3333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666667"},
        {"1", '/', "2", "0.5"},
        {"10", '/', "4", "2.5"},
        {"1.00", '/', "2", "0.50"},
        {"79228162514264337593543950335", '/', "10", "7922816251426433759354395033.5"},
        {"79228162514264337593543950335", '/', "3", "26409387504754779197847983445"},
        {"0.0000000000000000000000000001", '/', "3", "0"},
        {"0.0000000000000000000000000002", '/', "3", "0.0000000000000000000000000001"},
        {"1", '/', "0.3", "3.3333333333333333333333333333"},
        {"100", '/', "0.01", "10000"},
        {"5", '/', "0.0000000001", "50000000000"},
        {"-7.5", '/', "2", "-3.75"},
        {"12345", '/', "10000000000000000", "0.0000000000012345"},
        {"0.5", '*', "0.0000000000000000000000000001", "0.0000000000000000000000000000"},
        {"1.5", '*', "0.0000000000000000000000000001", "0.0000000000000000000000000002"},
        {"2.5", '*', "0.0000000000000000000000000001", "0.0000000000000000000000000002"},
        {"792281625142643375935439503.35", '*', "10", "7922816251426433759354395033.5"},
        {"792281625142643375935439503.25", '*', "10", "7922816251426433759354395032.5"},
        {"2.00", '*', "1.50", "3.0000"},
        {"0.3333333333333333333333333333", '*', "3", "0.9999999999999999999999999999"},
        {"7922816251426433759354395033.5", '+', "0", "7922816251426433759354395033.5"},
        {"1234567890123456789012345678", '+', "0.5", "1234567890123456789012345678.5"},
        {"12345678901234567890123456789", '+', "0.5", "12345678901234567890123456790"},
        {"12345678901234567890123456788", '+', "0.5", "12345678901234567890123456788"},
        {"12345678901234567890123456788", '+', "0.50000000000001", "12345678901234567890123456789"},
        {"1", '-', "0.0000000000000000000000000001", "0.9999999999999999999999999999"},
        {"10", '-', "0.0000000000000000000000000000",
         "10.000000000000000000000000000"},  // 10 at scale 28 needs 97 bits
        {"2.0", '+', "1.000", "3.000"},
        {"1.5", '-', "2.25", "-0.75"},
        {"-1.5", '+', "1.5", "0.0"},
    };
    for (const Case& c : cases) {
        Decimal a = Dec(c.a);
        Decimal b = Dec(c.b);
        Decimal r = c.op == '+' ? a + b : c.op == '-' ? a - b : c.op == '*' ? a * b : a / b;
        EXPECT_EQ(r.ToString(), c.result) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

TEST(DecimalArithmetic, OverflowAndDivisionByZero) {
    Decimal max = Dec("79228162514264337593543950335");
    EXPECT_THROW(max + Decimal(1), OverflowException);
    EXPECT_THROW(max * Decimal(2), OverflowException);
    EXPECT_THROW(max / Dec("0.5"), OverflowException);
    EXPECT_THROW(Decimal(1) / Decimal(0), std::domain_error);
    EXPECT_EQ((max + Dec("0.4")).ToString(), "79228162514264337593543950335");
    EXPECT_EQ((-max - Dec("0.4")).ToString(), "-79228162514264337593543950335");
}

TEST(DecimalArithmetic, ComparesByValue) {
    EXPECT_TRUE(Dec("1.10") == Dec("1.1"));
    EXPECT_TRUE(Dec("0.00") == Decimal(0));
    EXPECT_TRUE(Dec("-0.5") < Decimal(0));
    EXPECT_TRUE(Dec("-2") < Dec("-1.5"));
    EXPECT_TRUE(Dec("79228162514264337593543950335") > Dec("7922816251426433759354395033.5"));
    EXPECT_TRUE(Dec("0.0000000000000000000000000001") > Decimal(0));
    EXPECT_FALSE(Dec("3") < Dec("3.000"));
}

TEST(DecimalConversion, ToUInt64Truncates) {
    EXPECT_EQ(Dec("18446744073709551615.9").ToUInt64(), 18446744073709551615ULL);
    EXPECT_EQ(Dec("-0.9").ToUInt64(), 0u);
    EXPECT_EQ(Dec("42.999").ToUInt64(), 42u);
    EXPECT_EQ(Dec("0.0000000000000000000000000001").ToUInt64(), 0u);
    EXPECT_THROW(Dec("18446744073709551616").ToUInt64(), OverflowException);
    EXPECT_THROW(Dec("-1").ToUInt64(), OverflowException);
}

}  // namespace
