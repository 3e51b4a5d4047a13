#include "platform/CivilTime.h"

#include <gtest/gtest.h>

namespace {

using engine::CivilTime;

TEST(CivilTime, DaysAroundLeapYearsAndEpochs) {
    struct Case {
        int y, m, d;
        int64_t days;  // since 1970-01-01
    };
    const Case cases[] = {
        {1970, 1, 1, 0},       {1969, 12, 31, -1},   {2000, 2, 29, 11016},    {2000, 3, 1, 11017},
        {1900, 2, 28, -25509}, {1900, 3, 1, -25508}, {2100, 2, 28, 47540},    {2100, 3, 1, 47541},
        {2024, 2, 29, 19782},  {1, 1, 1, -719162},   {9999, 12, 31, 2932896},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(CivilTime::DaysFromCivil(c.y, c.m, c.d), c.days);
        const CivilTime back = CivilTime::CivilFromDays(c.days);
        EXPECT_EQ(back.year, c.y);
        EXPECT_EQ(back.month, c.m);
        EXPECT_EQ(back.day, c.d);
    }
    // Before the first day of year 1 the calendar goes on backwards.
    const CivilTime before = CivilTime::CivilFromDays(-719163);
    EXPECT_EQ(before.year, 0);
    EXPECT_EQ(before.month, 12);
    EXPECT_EQ(before.day, 31);
}

TEST(CivilTime, ValidDatesFollowTheLeapRules) {
    EXPECT_TRUE(CivilTime::ValidDate(2000, 2, 29));
    EXPECT_TRUE(CivilTime::ValidDate(2024, 2, 29));
    EXPECT_FALSE(CivilTime::ValidDate(1900, 2, 29));
    EXPECT_FALSE(CivilTime::ValidDate(2100, 2, 29));
    EXPECT_FALSE(CivilTime::ValidDate(2026, 4, 31));
    // Values that a byte-sized month or day would wrap into range.
    EXPECT_FALSE(CivilTime::ValidDate(2026, 257, 1));
    EXPECT_FALSE(CivilTime::ValidDate(2026, 1, 257));
    EXPECT_FALSE(CivilTime::ValidDate(2026, 0, 1));
    EXPECT_FALSE(CivilTime::ValidDate(40000, 1, 1));
}

TEST(CivilTime, TicksRoundTripAndFloorBeforeMidnight) {
    EXPECT_EQ(engine::TicksFromCivil(1, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(engine::TicksFromCivil(1970, 1, 1, 0, 0, 0), CivilTime::kUnixEpochTicks);
    const int64_t t = engine::TicksFromCivil(2100, 2, 28, 23, 59, 59);
    const CivilTime c = CivilTime::FromTicks(t + 9'999'999);  // the last tick of that second
    EXPECT_EQ(c.year, 2100);
    EXPECT_EQ(c.month, 2);
    EXPECT_EQ(c.day, 28);
    EXPECT_EQ(c.hour, 23);
    EXPECT_EQ(c.minute, 59);
    EXPECT_EQ(c.second, 59);
    EXPECT_EQ(c.Ticks(), t);
    // One tick before 0001-01-01 is the last second of the day before, not a day of year 1.
    const CivilTime early = CivilTime::FromTicks(-1);
    EXPECT_EQ(early.year, 0);
    EXPECT_EQ(early.day, 31);
    EXPECT_EQ(early.hour, 23);
    EXPECT_EQ(early.second, 59);
    // A day past the month's end runs on into the next month.
    EXPECT_EQ(engine::TicksFromCivil(2026, 2, 29, 0, 0, 0), engine::TicksFromCivil(2026, 3, 1, 0, 0, 0));
}

}  // namespace
