#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "support/GameFixture.h"

namespace {

class HelpTextTest : public GameFixture {};

// The line-1 help page names the sections a new game really has open, as the panels count
// them (1구간, 2구간 ...), not as the records index them.
TEST_F(HelpTextTest, LineOnePageNamesTheSectionsOpenAtStart) {
    std::ifstream in(Game::DefaultResourceDir() + "/help/sections.json");
    ASSERT_TRUE(in);
    auto help = nlohmann::json::parse(in);
    std::string text = help["pages"][0]["text"];
    auto& open = *LineManager::instance->lineCollections[0]->lineData->sectionExpanded;
    int named = 0;
    for (size_t j = 0; j < open.size(); ++j) {
        std::string name = std::to_string(j + 1) + "구간";
        if (open[j]) {
            EXPECT_NE(text.find(name), std::string::npos) << name << " is open but not named: " << text;
            ++named;
        } else {
            EXPECT_EQ(text.find(name), std::string::npos) << name << " is closed but named: " << text;
        }
    }
    EXPECT_GT(named, 0);
}

}  // namespace
