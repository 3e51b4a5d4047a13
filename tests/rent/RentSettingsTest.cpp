#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "rent/RentSettings.h"
#include "scene/Game.h"

namespace {

std::string DataFile() { return Game::DefaultResourceDir() + "/rent.json"; }

TEST(RentSettings, TheShippedDataLoadsWholeWithAReasonForEveryEntry) {
    std::vector<std::string> errors;
    RentSettings s = RentSettings::Load(DataFile(), &errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    const int limits[] = {4, 3, 2, 1};
    for (int i = 0; i < 4; ++i) {
        const FacilityData& f = s.facilities[static_cast<size_t>(i)];
        EXPECT_EQ(f.limit, limits[i]);
        EXPECT_FALSE(f.name.empty());
        // Each line's facilities earn more than the line before: they matter at every stage.
        for (size_t k = 1; k < 26; ++k) EXPECT_GT(f.standardTimeMoney[k], f.standardTimeMoney[k - 1]) << i << " " << k;
    }
    std::ifstream in(DataFile());
    auto j = nlohmann::json::parse(in);
    for (auto& [key, v] : j.items()) {
        if (key[0] == '_') continue;
        EXPECT_TRUE(v.is_object() && v.contains("why") && v["why"].is_string()) << key;
    }
}

TEST(RentSettings, BadEntriesAreNamedAndKeepTheBuiltInValues) {
    std::ifstream in(DataFile());
    auto j = nlohmann::json::parse(in);
    j["facilities"]["value"][0]["standardTimeMoney"].erase(0);  // 25 entries
    j["facilities"]["value"][1]["limit"] = 0;                   // no place
    for (auto& v : j["facilities"]["value"][2]["standardTimeMoney"])
        v = 1'000'000'000'000'000'000ULL;  // sum past 10^19
    j["costMultiple"]["value"] = "36";
    j["price_Store_std"]["value"] = {1, 2, 3};
    const std::string file = std::string(METRO_BINARY_DIR) + "/test-data/rent-bad.json";
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file) << j.dump();
    std::vector<std::string> errors;
    RentSettings s = RentSettings::Load(file, &errors);
    const RentSettings builtIn;
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_NE(errors[0].find("facilities[0] standardTimeMoney"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("facilities[1] needs a limit"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("facilities[2] earns 10^19"), std::string::npos) << errors[2];
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(s.facilities[i].standardTimeMoney, builtIn.facilities[i].standardTimeMoney);
    EXPECT_EQ(s.facilities[3].limit, 1);  // the good kind still loads
    EXPECT_EQ(s.costMultiple, 36u);
    EXPECT_EQ(s.price_Store_std, builtIn.price_Store_std);

    std::vector<std::string> missing;
    RentSettings::Load(file + ".none", &missing);
    EXPECT_EQ(missing.size(), 1u);
}

}  // namespace
