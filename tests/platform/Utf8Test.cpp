#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8, WellFormedSequencesOnly) {
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"metro", true},
        {"\xEB\xA9\x94\xED\x8A\xB8\xEB\xA1\x9C", true},  // 메트로
        {"\xF0\x9F\x9A\x87", true},                      // U+1F687, four bytes
        {"\xF4\x8F\xBF\xBF", true},                      // U+10FFFF, the last point
        {"\xC0\xAF", false},                             // overlong '/'
        {"\xE0\x80\xAF", false},                         // overlong in three bytes
        {"\xF0\x80\x80\xAF", false},                     // overlong in four bytes
        {"\xED\xA0\x80", false},                         // a surrogate
        {"\xF4\x90\x80\x80", false},                     // past U+10FFFF
        {"\xEB\xA9", false},                             // cut short at the end
        {"\x80", false},                                 // a lone continuation byte
        {"a\xEB\x41\x94", false},                        // continuation missing mid-text
    };
    for (const auto& c : cases) EXPECT_EQ(engine::ValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}

TEST(Utf8, RepairReplacesEachStrayByteAndKeepsTheRest) {
    EXPECT_EQ(engine::RepairUtf8("a\xC0\xAF\xEB\xA9\x94"), "a\xEF\xBF\xBD\xEF\xBF\xBD\xEB\xA9\x94");
    EXPECT_EQ(engine::RepairUtf8("\xEB\xA9"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, CutsAndWalksKeepWholeCharacters) {
    const std::string s = "a\xEB\xA9\x94\xED\x8A\xB8";  // a메트
    EXPECT_EQ(engine::Utf8Length(s), 3u);
    EXPECT_EQ(engine::Utf8CharStart(s, 0), 0u);
    EXPECT_EQ(engine::Utf8CharStart(s, 3), 1u);  // inside 메
    EXPECT_EQ(engine::Utf8CharStart(s, s.size() - 1), 4u);

    size_t i = 1;
    EXPECT_EQ(engine::Utf8Next(s, i), 0xBA54u);  // 메
    EXPECT_EQ(i, 4u);
    // A sequence cut short by the end still moves the walk past the end.
    const std::string cut = "\xED\x8A";
    i = 0;
    engine::Utf8Next(cut, i);
    EXPECT_GE(i, cut.size());
    // A stray continuation byte is one character of its own.
    i = 0;
    EXPECT_EQ(engine::Utf8Next("\x80z", i), 0x80u);
    EXPECT_EQ(i, 1u);
}

}  // namespace
