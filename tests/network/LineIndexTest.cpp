#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "network/Line.h"

namespace {

// The generators read the lines and regions from data/lines/index.json; it must list the
// enumeration in its order, and the regions must cover every line once, in order.
TEST(LineIndex, GeneratorsListTheLinesOfTheEnumeration) {
    std::ifstream in(std::string(METRO_SOURCE_DATA_DIR) + "/lines/index.json");
    ASSERT_TRUE(in) << "data/lines/index.json is missing";
    const auto index = nlohmann::json::parse(in);
    std::vector<std::string> lines = index.at("lines").get<std::vector<std::string>>();
    ASSERT_EQ(lines.size(), static_cast<size_t>(kLineCount));
    for (int i = 0; i < kLineCount; ++i)
        EXPECT_EQ(lines[static_cast<size_t>(i)], LineEnumName(static_cast<Line>(i))) << i;
    std::vector<std::string> inRegions;
    for (auto& region : index.at("regions")) {
        EXPECT_FALSE(region.at("name").get<std::string>().empty());
        for (auto& l : region.at("lines")) inRegions.push_back(l.get<std::string>());
    }
    EXPECT_EQ(inRegions, lines);
}

}  // namespace
