#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/Decimal.h"
#include "platform/NumberFormat.h"

namespace {

using Arg = NumberFormat::Arg;
__extension__ typedef unsigned __int128 uint128;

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

struct Case {
    Arg value;
    const char* format;
    const char* expected;
};

void ExpectAll(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        std::string got;
        ASSERT_NO_THROW(got = NumberFormat::FormatValue(c->value, c->format)) << c->format;
        EXPECT_EQ(got, c->expected) << "format \"" << c->format << "\" case " << (c - begin);
    }
}

// Expected texts were taken from the platform's own string.Format.
TEST(NumberFormatValue, UnitPatternsAroundTheirBoundaries) {
    const Case cases[] = {
        {Arg(std::uint64_t{0ULL}), "####만###0", "만0"},
        {Arg(std::uint64_t{9999ULL}), "####만###0", "만9999"},
        {Arg(std::uint64_t{10001ULL}), "####만###0", "1만0001"},
        {Arg(std::uint64_t{100020000ULL}), "####만###0", "10002만0000"},
        {Arg(std::uint64_t{123456789ULL}), "####만###0", "12345만6789"},
        {Arg(std::uint64_t{18446744073709551615ULL}), "####만###0", "1844674407370955만1615"},
        {Arg(std::uint64_t{0ULL}), "####만", "만"},
        {Arg(std::uint64_t{9999ULL}), "####만", "9999만"},
        {Arg(std::uint64_t{10001ULL}), "####만", "10001만"},
        {Arg(std::uint64_t{100020000ULL}), "####만", "100020000만"},
        {Arg(std::uint64_t{123456789ULL}), "####만", "123456789만"},
        {Arg(std::uint64_t{18446744073709551615ULL}), "####만", "18446744073709551615만"},
        {Arg(std::uint64_t{0ULL}), "####만####", "만"},
        {Arg(std::uint64_t{9999ULL}), "####만####", "만9999"},
        {Arg(std::uint64_t{10001ULL}), "####만####", "1만0001"},
        {Arg(std::uint64_t{100020000ULL}), "####만####", "10002만0000"},
        {Arg(std::uint64_t{123456789ULL}), "####만####", "12345만6789"},
        {Arg(std::uint64_t{18446744073709551615ULL}), "####만####", "1844674407370955만1615"},
        {Arg(std::uint64_t{0ULL}), "####억####만", "억만"},
        {Arg(std::uint64_t{9999ULL}), "####억####만", "억9999만"},
        {Arg(std::uint64_t{10001ULL}), "####억####만", "1억0001만"},
        {Arg(std::uint64_t{100020000ULL}), "####억####만", "10002억0000만"},
        {Arg(std::uint64_t{123456789ULL}), "####억####만", "12345억6789만"},
        {Arg(std::uint64_t{18446744073709551615ULL}), "####억####만", "1844674407370955억1615만"},
        {Arg(std::uint64_t{0ULL}), "####억", "억"},
        {Arg(std::uint64_t{9999ULL}), "####억", "9999억"},
        {Arg(std::uint64_t{10001ULL}), "####억", "10001억"},
        {Arg(std::uint64_t{100020000ULL}), "####억", "100020000억"},
        {Arg(std::uint64_t{123456789ULL}), "####억", "123456789억"},
        {Arg(std::uint64_t{18446744073709551615ULL}), "####억", "18446744073709551615억"},
        {Arg(std::uint64_t{0ULL}), "####조", "조"},
        {Arg(std::uint64_t{9999ULL}), "####조", "9999조"},
        {Arg(std::uint64_t{10001ULL}), "####조", "10001조"},
        {Arg(std::uint64_t{100020000ULL}), "####조", "100020000조"},
        {Arg(std::uint64_t{123456789ULL}), "####조", "123456789조"},
        {Arg(std::uint64_t{18446744073709551615ULL}), "####조", "18446744073709551615조"},
        {Arg(std::uint64_t{0ULL}), "####조####억", "조억"},
        {Arg(std::uint64_t{9999ULL}), "####조####억", "조9999억"},
        {Arg(std::uint64_t{10001ULL}), "####조####억", "1조0001억"},
        {Arg(std::uint64_t{100020000ULL}), "####조####억", "10002조0000억"},
        {Arg(std::uint64_t{123456789ULL}), "####조####억", "12345조6789억"},
        {Arg(std::uint64_t{18446744073709551615ULL}), "####조####억", "1844674407370955조1615억"},
        {Arg(std::uint64_t{0ULL}), "####경", "경"},
        {Arg(std::uint64_t{9999ULL}), "####경", "9999경"},
        {Arg(std::uint64_t{10001ULL}), "####경", "10001경"},
        {Arg(std::uint64_t{100020000ULL}), "####경", "100020000경"},
        {Arg(std::uint64_t{123456789ULL}), "####경", "123456789경"},
        {Arg(std::uint64_t{18446744073709551615ULL}), "####경", "18446744073709551615경"},
        {Arg(std::uint64_t{0ULL}), "###0경", "0경"},
        {Arg(std::uint64_t{9999ULL}), "###0경", "9999경"},
        {Arg(std::uint64_t{10001ULL}), "###0경", "10001경"},
        {Arg(std::uint64_t{100020000ULL}), "###0경", "100020000경"},
        {Arg(std::uint64_t{123456789ULL}), "###0경", "123456789경"},
        {Arg(std::uint64_t{18446744073709551615ULL}), "###0경", "18446744073709551615경"},
        {Arg(std::uint64_t{0ULL}), "####해", "해"},
        {Arg(std::uint64_t{9999ULL}), "####해", "9999해"},
        {Arg(std::uint64_t{10001ULL}), "####해", "10001해"},
        {Arg(std::uint64_t{100020000ULL}), "####해", "100020000해"},
        {Arg(std::uint64_t{123456789ULL}), "####해", "123456789해"},
        {Arg(std::uint64_t{18446744073709551615ULL}), "####해", "18446744073709551615해"},
        {Arg(std::uint64_t{0ULL}), "####해####경", "해경"},
        {Arg(std::uint64_t{9999ULL}), "####해####경", "해9999경"},
        {Arg(std::uint64_t{10001ULL}), "####해####경", "1해0001경"},
        {Arg(std::uint64_t{100020000ULL}), "####해####경", "10002해0000경"},
        {Arg(std::uint64_t{123456789ULL}), "####해####경", "12345해6789경"},
        {Arg(std::uint64_t{18446744073709551615ULL}), "####해####경", "1844674407370955해1615경"},
        {Arg(std::uint64_t{0ULL}), "####자", "자"},
        {Arg(std::uint64_t{9999ULL}), "####자", "9999자"},
        {Arg(std::uint64_t{10001ULL}), "####자", "10001자"},
        {Arg(std::uint64_t{100020000ULL}), "####자", "100020000자"},
        {Arg(std::uint64_t{123456789ULL}), "####자", "123456789자"},
        {Arg(std::uint64_t{18446744073709551615ULL}), "####자", "18446744073709551615자"},
        {Arg(std::uint64_t{0ULL}), "####자####해", "자해"},
        {Arg(std::uint64_t{9999ULL}), "####자####해", "자9999해"},
        {Arg(std::uint64_t{10001ULL}), "####자####해", "1자0001해"},
        {Arg(std::uint64_t{100020000ULL}), "####자####해", "10002자0000해"},
        {Arg(std::uint64_t{123456789ULL}), "####자####해", "12345자6789해"},
        {Arg(std::uint64_t{18446744073709551615ULL}), "####자####해", "1844674407370955자1615해"},
        {Arg(std::uint64_t{0ULL}), "####자####해####경", "자해경"},
        {Arg(std::uint64_t{9999ULL}), "####자####해####경", "자해9999경"},
        {Arg(std::uint64_t{10001ULL}), "####자####해####경", "자1해0001경"},
        {Arg(std::uint64_t{100020000ULL}), "####자####해####경", "1자0002해0000경"},
        {Arg(std::uint64_t{123456789ULL}), "####자####해####경", "1자2345해6789경"},
        {Arg(std::uint64_t{18446744073709551615ULL}), "####자####해####경", "184467440737자0955해1615경"},
        {Arg(std::uint64_t{0ULL}), "#,##0", "0"},
        {Arg(std::uint64_t{9999ULL}), "#,##0", "9,999"},
        {Arg(std::uint64_t{10001ULL}), "#,##0", "10,001"},
        {Arg(std::uint64_t{100020000ULL}), "#,##0", "100,020,000"},
        {Arg(std::uint64_t{123456789ULL}), "#,##0", "123,456,789"},
        {Arg(std::uint64_t{18446744073709551615ULL}), "#,##0", "18,446,744,073,709,551,615"},
        {Arg(std::uint64_t{0ULL}), "#,###", ""},
        {Arg(std::uint64_t{9999ULL}), "#,###", "9,999"},
        {Arg(std::uint64_t{10001ULL}), "#,###", "10,001"},
        {Arg(std::uint64_t{100020000ULL}), "#,###", "100,020,000"},
        {Arg(std::uint64_t{123456789ULL}), "#,###", "123,456,789"},
        {Arg(std::uint64_t{18446744073709551615ULL}), "#,###", "18,446,744,073,709,551,615"},
    };
    ExpectAll(std::begin(cases), std::end(cases));
}

TEST(NumberFormatValue, CustomAndStandardFormatRules) {
    const Case cases[] = {
        {Arg(std::int64_t{-1234567LL}), "#,##0", "-1,234,567"},
        {Arg(-0.4), "#,###", ""},
        {Arg(-0.4), "#,##0", "0"},
        {Arg(-0.04), "0.0", "0.0"},
        {Arg(45.678f), "0.00", "45.68"},
        {Arg(1.005f), "0.00", "1.01"},
        {Arg(2.675), "0.00", "2.68"},
        {Arg(0.25f), "0.0", "0.3"},
        {Arg(0.35), "0.0", "0.4"},
        {Arg(99.995f), "0.00", "100.00"},
        {Arg(0.0f), "0.00", "0.00"},
        {Arg(100.0f), "0.00", "100.00"},
        {Arg(12.34f), "0.0", "12.3"},
        {Arg(1E+20), "0.00", "100000000000000000000.00"},
        {Arg(1.23456789E-05), "0.00", "0.00"},
        {Arg(0.5), "####만", "1만"},
        {Arg(5.0), "####만", "5만"},
        {Arg(1234.5678), "####만####", "만1235"},
        {Arg(-5), "#,##0;(#,##0);zero", "(5)"},
        {Arg(0), "#,##0;(#,##0);zero", "zero"},
        {Arg(5), "#,##0;(#,##0);zero", "5"},
        {Arg(-0.2), "#,##0;(#,##0)", "0"},
        {Arg(0), "#;;'zero'", "zero"},
        {Arg(-3), "0;", "-3"},
        {Arg(0.256), "0%", "26%"},
        {Arg(0.0123), "0.0‰", "12.3‰"},
        {Arg(1234567), "#,##0,", "1,235"},
        {Arg(1234567890), "#,##0,,", "1,235"},
        {Arg(999999), "0,,", "1"},
        {Arg(12345.678), "0.00E+00", "1.23E+04"},
        {Arg(0.00012345), "0.###e0", "1.235e-4"},
        {Arg(123), "00E-0", "12E1"},
        {Arg(5), "'#'0\"#\"", "#5#"},
        {Arg(7), "\\#0\\만", "#7만"},
        {Arg(42), "[0]", "[42]"},
        {Arg(1.25), "0.0.0", "1.25"},
        {Arg(0.001), "#.##", ""},
        {Arg(1.5), "#.##", "1.5"},
        {Arg(1.0), "0.###", "1"},
        {Arg(42), "00000", "00042"},
        {Arg(1234567), "#,#", "1,234,567"},
        {Arg(1234.5), "0,0.00", "1,234.50"},
        {Arg(-5), "abc#", "-abc5"},
        {Arg(0), "#", ""},
        {Arg(12), "", "12"},
        {Arg(1.1f), "G", "1.1"},
        {Arg(1234567.5), "N0", "1,234,568"},
        {Arg(Dec("-1234.567")), "N2", "-1,234.57"},
        {Arg(Dec("1.0005")), "F3", "1.001"},
        {Arg(42), "D5", "00042"},
        {Arg(std::int64_t{-42LL}), "D", "-42"},
        {Arg(1E+15), "G", "1E+15"},
        {Arg(100000000000000.0), "G", "100000000000000"},
        {Arg(0.0001), "G", "0.0001"},
        {Arg(1E-05), "G", "1E-05"},
        {Arg(Dec("123.456")), "G", "123.456"},
        {Arg(Dec("1.10")), "G", "1.10"},
        {Arg(0.1), "R", "0.1"},
        {Arg(0.1f), "R", "0.1"},
        {Arg(12345), "G3", "1.23E+04"},
        {Arg(1234), "N", "1,234.00"},
        {Arg(2.5), "F0", "3"},
        {Arg(-2.5), "F0", "-3"},
        {Arg(Dec("2.5")), "0", "3"},
        {Arg(Dec("3.5")), "0", "4"},
        {Arg(Dec("0.05")), "0.0", "0.1"},
        {Arg(Dec("123.456789012345678")), "0.00", "123.46"},
        {Arg(Dec("79228162514264337593543950335")), "#,##0.00", "79,228,162,514,264,337,593,543,950,335.00"},
        {Arg(1E+300), "0",
         "1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), "0", "NaN"},
        {std::numeric_limits<double>::infinity(), "0", "Infinity"},
        {-std::numeric_limits<float>::infinity(), "0", "-Infinity"},
        {Arg(1.005), "0.00", "1.01"},
        {Arg(1.0005f), "0.000", "1.001"},
        {Arg(0.0), "G", "0"},
        {Arg(0.0), "0", "0"},
        {Arg(-0.0), "G", "0"},
        {Arg(-0.0), "0.00", "0.00"},
        {Arg(-7), "", "-7"},
        {Arg(std::numeric_limits<std::int64_t>::min()), "#,##0", "-9,223,372,036,854,775,808"},
    };
    ExpectAll(std::begin(cases), std::end(cases));
}

TEST(NumberFormatValue, DoublesRoundOnFifteenDigits) {
    // 5 * 10^4 * 0.0001 is not exactly 5 in binary; the 15-digit rounding hides that.
    EXPECT_EQ(NumberFormat::FormatValue(50000 * 0.0001, "####만"), "5만");
    EXPECT_EQ(NumberFormat::FormatValue(0.1 + 0.2, ""), "0.3");
    EXPECT_EQ(NumberFormat::FormatValue(1233.9999999999998, "####"), "1234");
    // Ties at the working precision round away from zero.
    EXPECT_EQ(NumberFormat::FormatValue(12345665.0f, ""), "1.234567E+07");
    EXPECT_EQ(NumberFormat::FormatValue(0.125f, "0.00"), "0.13");
}

TEST(NumberFormatComposite, FillsItems) {
    EXPECT_EQ(NumberFormat::Format("Lv.{0} ({1:0.00}%)", 12, 45.678f), "Lv.12 (45.68%)");
    EXPECT_EQ(NumberFormat::Format("{0,5}|{1,-4}|{2,3:0.0}|{{x}}|{0:#,###}", 1234, "ab", 1.25),
              " 1234|ab  |1.3|{x}|1,234");
    EXPECT_EQ(NumberFormat::Format("{0} {1} {2} {3}", 1.5f, 1.5, Dec("1.50"), true), "1.5 1.5 1.50 True");
    EXPECT_EQ(NumberFormat::Format("{0,4}|", "만원"), "  만원|");  // width counts characters, not bytes
    EXPECT_EQ(NumberFormat::Format("보유한 돈: {0}{1}$ ({2:0.00}% 감소)", std::string("12경"), "3456조", 12.5f),
              "보유한 돈: 12경3456조$ (12.50% 감소)");
    EXPECT_EQ(NumberFormat::Format("{0:a{{b}", 7), "a{b");  // no placeholder: no digits
    EXPECT_EQ(NumberFormat::Format("{0:#}}}", 7), "7}");
    EXPECT_EQ(NumberFormat::Format("{0 , 3}|{0 }|{0:}|{00}", 7), "  7|7|7|7");
    EXPECT_EQ(NumberFormat::Format("no items"), "no items");
    EXPECT_EQ(NumberFormat::Format("{1}{0}", "b", "a"), "ab");

    std::string out = "돈: ";
    NumberFormat::AppendFormat(out, "{0:####만}", std::uint64_t{5});
    EXPECT_EQ(out, "돈: 5만");
}

TEST(NumberFormatComposite, RefusesMalformedStrings) {
    for (const char* bad : {"{0:#}}", "{0", "{x}", "{1}", "}", "{ 0}", "{0,}", "{0:a{b}", "{-1}"})
        EXPECT_THROW(NumberFormat::Format(bad, 7), std::invalid_argument) << bad;
    EXPECT_THROW(NumberFormat::FormatValue(1.5, "D"), std::invalid_argument);
    EXPECT_THROW(NumberFormat::FormatValue(15, "C"), std::invalid_argument);
}

}  // namespace
