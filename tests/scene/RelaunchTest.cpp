// A relaunch after play must leave every class-wide value as a new process of the game starts
// with: the test plays, relaunches, and compares the values with those of a child process (this
// test binary, running the one child test below) that boots the same saved folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "company/PeaceManager.h"
#include "platform/ClassStatics.h"
#include "platform/Engine.h"
#include "platform/GameServices.h"
#include "state/DataManager.h"
#include "support/CloudFixture.h"

namespace {

namespace fs = std::filesystem;

// The child's orders, from the parent through the environment.
constexpr const char* kDumpTo = "METRO_CLASS_VALUES_TO";
constexpr const char* kFolder = "METRO_CLASS_VALUES_FOLDER";
constexpr const char* kCloud = "METRO_CLASS_VALUES_CLOUD";
constexpr const char* kTicks = "METRO_CLASS_VALUES_TICKS";

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

class Relaunch : public CloudFixture {
protected:
    // The values of a new process that boots `folder` at `ticks`, after its scene is built.
    std::string FreshValues(const std::string& folder, int64_t ticks) {
        const std::string out = dataDir + ".values";
        fs::remove(out);
        const std::string exe = fs::read_symlink("/proc/self/exe").string();
        const std::string cmd = std::string(kDumpTo) + "='" + out + "' " + kFolder + "='" + folder + "' " + kCloud +
                                "='" + cloudDir + "' " + kTicks + "=" + std::to_string(ticks) + " '" + exe +
                                "' --gtest_filter=RelaunchChild.DumpsTheValuesOfAFreshStart > '" + out + ".log' 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(Relaunch, LeavesEveryClassWideValueAsAFreshProcessHasIt) {
    Wait(1);  // signed in
    ASSERT_TRUE(engine::GameServices::Get().IsAuthenticated());
    Call("TutorialManager.SkipTutorial()");
    Call("AssetMoneyCalculator.ArithmeticOperation(0,9999,true)");
    for (int i = 0; i < 30; ++i) Call("TouchEarning.TouchIncome()");
    Call("BuyMultiplier[0].Choose(1)");
    Call("ScrollController.PressKey(0)");
    Call("button_Exit.Random_Text()");
    Call("DriversManager.HireDrivers(0,3)");
    Call("DriversElevateManager.PressKey(0)");
    // A crime and the taps that fight it move the peace gauge.
    Call("Company_Peace_Controller.executeCrime()");
    Call("PeaceManager.PressKey_Choice(1)");
    for (int i = 0; i < 5; ++i) Call("PeaceManager.PressKey_AfterAccept(1)");
    Call("AdNetworkManager.ShowRewardVideo()");
    Wait(40);
    const std::vector<std::string> played = engine::ClassStatics::Dump();
    ASSERT_NE(PeaceManager::Gage, 50) << "the play did not reach the gauge";

    ASSERT_TRUE(DataManager::instance->SaveAll());
    const std::string copy = dataDir + ".copy";
    fs::remove_all(copy);
    fs::copy(dataDir, copy, fs::copy_options::recursive);
    const int64_t ticks = engine::Engine::Get().LocalNowTicks();
    game.Relaunch(0);
    const std::string relaunched = Joined(engine::ClassStatics::Dump());

    const std::string fresh = FreshValues(copy, ticks);
    ASSERT_FALSE(fresh.empty()) << "the child process wrote no values";
    EXPECT_EQ(relaunched, fresh);
    EXPECT_NE(Joined(played), fresh) << "the play changed no class-wide value: the comparison shows nothing";
}

// Run by the test above in a process of its own; skipped in a normal run.
TEST(RelaunchChild, DumpsTheValuesOfAFreshStart) {
    const char* to = std::getenv(kDumpTo);
    if (!to) GTEST_SKIP() << "only as the relaunch test's fresh process";
    GameServiceManager::cloudFolderOption = std::getenv(kCloud);
    engine::NullBackend backend;
    Game game;
    Game::Options opt;
    opt.backend = &backend;
    opt.dataDir = std::getenv(kFolder);
    opt.resourceDir = Game::DefaultResourceDir();
    opt.seed = 1;
    opt.localStartTicks = std::stoll(std::getenv(kTicks));
    game.Boot(opt);
    std::ofstream(to) << Joined(engine::ClassStatics::Dump());
}

}  // namespace
