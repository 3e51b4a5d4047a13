/*
 * Checks that the window's size and its maximized and full-screen choices survive in the
 * preference file, and that bad entries give way to defaults. Values travel from WindowPrefs
 * through Store into a PlayerPrefs, and a second PlayerPrefs opened on the same path hands them to
 * Load. The fixture gives each test an empty folder, and the log lines it collects in traces show
 * whether Load complained.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/FileSystem.h"
#include "platform/PlayerPrefs.h"
#include "platform/WindowPrefs.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class WindowPrefsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The running test's name is part of the path, so the tests here never share a file. The
        // file itself is not created: the first Open finds none.
        folder = std::string(METRO_BINARY_DIR) + "/test-data/WindowPrefsTest." +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = folder + "/prefs.json";
    }
    std::string folder, file;
};

// What the player left is what the next start opens, across a fresh read of the file; the
// game's own keys in the same store are left alone.
TEST_F(WindowPrefsTest, SizeAndChoicesComeBackFromTheFile) {
    PlayerPrefs prefs;
    prefs.Open(file);
    EXPECT_EQ(WindowPrefs::Load(prefs).width, 1280);  // nothing kept yet: the defaults, no complaint
    EXPECT_TRUE(traces.empty());
    prefs.SetInt("Balance_updated", 2);
    WindowPrefs w;
    w.width = 1600;
    w.height = 1000;
    w.maximized = true;
    w.Store(prefs);
    PlayerPrefs again;
    again.Open(file);
    WindowPrefs back = WindowPrefs::Load(again);
    EXPECT_EQ(back.width, 1600);
    EXPECT_EQ(back.height, 1000);
    EXPECT_TRUE(back.maximized);
    EXPECT_FALSE(back.fullScreen);
    EXPECT_EQ(again.GetInt("Balance_updated"), 2);
    // Width and height go back as loaded while the two choices swap. A choice that was on must
    // also be stored as off, or the old one would return at the next start.
    back.maximized = false;
    back.fullScreen = true;
    back.Store(again);
    PlayerPrefs third;
    third.Open(file);
    EXPECT_TRUE(WindowPrefs::Load(third).fullScreen);
    EXPECT_FALSE(WindowPrefs::Load(third).maximized);
}

// A hand-edited or damaged entry opens the default window, says so, and keeps the good ones.
TEST_F(WindowPrefsTest, BadEntriesFallBackToTheDefaultsWithALogLine) {
    // Width and height stand or fall together: 1920 without a height gives 1280 x 720, not 1920 x
    // 720. The two choices are judged apart from the size, so the 100 x 50 case still opens
    // maximized, and a full-screen value of 7 counts as off while 1920 x 1080 is kept.
    const struct {
        const char* json;
        int width, height;
        bool maximized, fullScreen;
    } cases[] = {
        {R"({"windowWidth": 100, "windowHeight": 50, "windowMaximized": 1})", 1280, 720, true, false},
        {R"({"windowWidth": 99999, "windowHeight": 720})", 1280, 720, false, false},
        {R"({"windowWidth": "wide", "windowHeight": 720, "windowFullScreen": 1})", 1280, 720, false, true},
        {R"({"windowWidth": 1920, "windowHeight": 1080, "windowFullScreen": 7})", 1920, 1080, false, false},
        {R"({"windowWidth": 1920})", 1280, 720, false, false},
    };
    for (const auto& c : cases) {
        // The last two checks look at the first line logged, which must come from this case.
        traces.clear();
        ASSERT_TRUE(FileSystem::WriteAtomic(file, c.json).empty());
        PlayerPrefs prefs;
        prefs.Open(file);
        WindowPrefs w = WindowPrefs::Load(prefs);
        EXPECT_EQ(w.width, c.width) << c.json;
        EXPECT_EQ(w.height, c.height) << c.json;
        EXPECT_EQ(w.maximized, c.maximized) << c.json;
        EXPECT_EQ(w.fullScreen, c.fullScreen) << c.json;
        ASSERT_FALSE(traces.empty()) << c.json;
        EXPECT_NE(traces.front().find("prefs.json: window"), std::string::npos) << traces.front();
    }
}

}  // namespace
