#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// The desktop game, run as a player would see it under a virtual X server: it must start, draw
// the main screen with a menu open and write the picture. Skipped where the desktop game or
// xvfb-run is not built or installed.
TEST(NavigationScreenshot, DesktopGameDrawsTheMainScreenUnderXvfb) {
    namespace fs = std::filesystem;
    std::string metro = std::string(METRO_BINARY_DIR) + "/metro";
    if (!fs::exists(metro)) GTEST_SKIP() << "desktop game not built";
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run not installed";
    fs::path dir = fs::path(METRO_BINARY_DIR) / "test-data" / "screenshot";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path png = dir / "main.png";
    // Start the display search at a number of our own so parallel test runs do not collide.
    std::string start = std::to_string(200 + ::getpid() % 700);
    std::string cmd = "timeout 120 xvfb-run -a -n " + start + " -s '-screen 0 1280x720x24' '" + metro +
                      "' --screenshot '" + png.string() +
                      "' --after 0.5 --call 'MenuActiver.OpenMenu(0)' --data-dir '" + (dir / "data").string() +
                      "' > '" + (dir / "log.txt").string() + "' 2>&1";
    int rc = std::system(cmd.c_str());
    std::ifstream log(dir / "log.txt");
    std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // A machine that cannot start an X server at all has nothing to show the game on.
    if (rc != 0 && logText.find("Xvfb failed to start") != std::string::npos) GTEST_SKIP() << logText;
    ASSERT_EQ(rc, 0) << logText;
    ASSERT_TRUE(fs::exists(png)) << logText;
    // The PNG header holds the size; a drawn screen compresses far worse than a blank one.
    std::ifstream f(png, std::ios::binary);
    unsigned char head[24] = {};
    f.read(reinterpret_cast<char*>(head), sizeof head);
    auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    EXPECT_EQ(be32(16), 1280);
    EXPECT_EQ(be32(20), 720);
    EXPECT_GT(fs::file_size(png), 40000u);
    EXPECT_EQ(logText.find("cannot load"), std::string::npos) << logText;
}

}  // namespace
