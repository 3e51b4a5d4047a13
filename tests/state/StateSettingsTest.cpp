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
