#include <gtest/gtest.h>

#include <fstream>

#include "scene/Game.h"
#include "state/StateSettings.h"

TEST(StateSettingsData, TheShippedFileLoadsWithoutProblems) {
    std::vector<std::string> problems;
    const StateSettings s = StateSettings::Load(Game::DefaultResourceDir() + "/state.json", &problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(s.integrityKeys.size(), 5u);
    EXPECT_FALSE(s.privateText.empty());
    ASSERT_EQ(s.moneyReductionRatio.size(), 26u);
    EXPECT_FLOAT_EQ(s.moneyReductionRatio[3], 0.5925505f);
}

TEST(StateSettingsData, BadEntriesAreNamedAndLeaveNoKeysAndTheBuiltInRatios) {
    const std::string file = std::string(METRO_BINARY_DIR) + "/test-data/state-bad.json";
    std::ofstream(file) << R"({"integrityKeys": {"value": ["short", "R4tNw8Zc"]}, "privateText": 3,
                               "moneyReductionRatio": {"value": [2.0]}})";
    std::vector<std::string> problems;
    const StateSettings s = StateSettings::Load(file, &problems);
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_TRUE(s.integrityKeys.empty());
    EXPECT_EQ(s.moneyReductionRatio, StateSettings().moneyReductionRatio);
}

#include "platform/Md5.h"

// The check texts of the old entries are only as good as the digest.
TEST(Md5Digest, MatchesTheKnownDigests) {
    EXPECT_EQ(Md5::Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5::Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5::Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(Md5::Hex(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
    EXPECT_EQ(Md5::Hex("int_소금_key_42"), Md5::Hex(std::string("int_\xec\x86\x8c\xea\xb8\x88_key_42")));
}
