// metro-headless as a script runs it: arguments it refuses, a save that fails, a far date the
// save format cannot hold, a folder another copy holds, and save files it cannot reach.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>

#include "MonoPeer.h"
#include "platform/FolderLock.h"
#include "state/SaveFiles.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

class HeadlessSaveTest : public ::testing::Test {
protected:
    void SetUp() override { dir = FreshTestFolder("HeadlessSave"); }
    struct RunResult {
        int status;
        std::string out;
    };
    // metro-headless with `args` after its data folder, `script` on standard input.
    // `as` goes before the command (another user to run it as, say).
    RunResult Run(const std::string& args, const std::string& script, const std::string& as = "") {
        WriteBytes(dir + ".script", script);
        std::string out;
        const int status = MonoPeer::Run(as + std::string(METRO_BINARY_DIR) + "/metro-headless --data-dir " + dir +
                                             "/data " + args + " < " + dir + ".script 2>&1",
                                         out);
        return {WEXITSTATUS(status), out};
    }
    std::string dir;
};

TEST_F(HeadlessSaveTest, BadArgumentsAreRefusedWithStatusTwo) {
    fs::create_directories(dir + "/folder");
    WriteBytes(dir + "/a.script", "quit\n");
    struct Case {
        std::string args, script, message;
    };
    const Case cases[] = {
        {"--time 0000-01-01T00:00:00", "", "bad --time"},
        {"--time 10000-01-01T00:00:00", "", "bad --time"},
        {"--time 2026-02-30T12:00:00", "", "bad --time"},
        {"--time 2026-01-01T12:00:00junk", "", "bad --time"},
        {"--seed abc", "", "bad --seed"},
        {"--seed -5", "", "bad --seed"},
        {"--seed 4294967296", "", "bad --seed"},
        {dir + "/folder", "", "is a folder"},
        {dir + "/a.script " + dir + "/a.script", "", "one script only"},
        {"", "wait 1e300\n", "wait needs seconds"},
        {"", "wait nan\n", "wait needs seconds"},
        {"", "touch 3 over 1e300\n", "expected 'touch N over S'"},
        {"", "away 1e12\n", "away needs seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args + " | " + c.script);
        RunResult r = Run(c.args, c.script);
        if (c.script.empty()) {
            EXPECT_EQ(r.status, 2) << r.out;
        } else {
            EXPECT_NE(r.status, 0) << r.out;
        }
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
    EXPECT_EQ(Run("--seed 4294967295 " + dir + "/a.script", "").status, 0);
}

// A date the save format cannot hold is never written: the save says it failed, the run ends
// with status 1, and the next start loads the last good save instead of a new game.
TEST_F(HeadlessSaveTest, AFailedSaveIsReportedAndNeverWritesWhatCannotBeRead) {
    RunResult first = Run("--time 9999-12-31T23:59:00", "touch 20\nsave\nwait 70\nsave\n");
    EXPECT_EQ(first.status, 1) << first.out;
    EXPECT_NE(first.out.find("save: failed: "), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("outside years 1-9999"), std::string::npos) << first.out;
    EXPECT_EQ(first.out.find("save: failed: ", first.out.find("save: failed: ") + 1), std::string::npos)
        << "only the second save failed: " << first.out;

    const auto loaded = SaveFiles(dir + "/data").LoadGeneral();
    ASSERT_EQ(loaded.status, SaveFiles::Status::Loaded) << loaded.error;
    RunResult next = Run("", "save\n");
    EXPECT_EQ(next.status, 0) << next.out;
    EXPECT_EQ(next.out.find("Data file does not exist."), std::string::npos) << next.out;
}

// One copy per data folder: a second one says so and does not start.
TEST_F(HeadlessSaveTest, ASecondCopyOnTheSameFolderDoesNotStart) {
    fs::create_directories(dir + "/data");
    std::string error;
    auto lock = engine::FolderLock::Take(dir + "/data", &error);
    ASSERT_TRUE(lock) << error;
    RunResult r = Run("", "save\n");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("another copy of the game is using this data folder"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(dir + "/data/generalData.dat"));
    lock.reset();
    EXPECT_EQ(Run("", "save\n").status, 0);
}

// A run whose auto-saves all failed lost its play: it says so last and ends with status 1.
TEST_F(HeadlessSaveTest, ARunWhoseEveryAutoSaveFailedEndsWithStatusOne) {
    RunResult failed = Run("--time 9999-12-31T23:59:59", "wait 35\n");
    EXPECT_EQ(failed.status, 1) << failed.out;
    std::string out = failed.out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    const std::string last = out.substr(out.rfind('\n') + 1);
    EXPECT_NE(last.find("every auto-save failed (3 of 3)"), std::string::npos) << failed.out;
    EXPECT_NE(last.find("outside years 1-9999"), std::string::npos) << failed.out;

    RunResult saved = Run("", "wait 35\n");
    EXPECT_EQ(saved.status, 0) << saved.out;
    EXPECT_EQ(saved.out.find("auto-save"), std::string::npos) << saved.out;
}

// A data folder the game may not open says so; it is not one another copy holds.
TEST_F(HeadlessSaveTest, AFolderItMayNotOpenIsNamedSo) {
    fs::create_directories(dir + "/data");
    fs::permissions(dir + "/data", fs::perms::none);
    // Root opens any folder: the game runs as nobody then.
    RunResult r = Run("", "save\n", ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "");
    fs::permissions(dir + "/data", fs::perms::owner_all);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("Permission denied"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("다른 게임"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("another copy"), std::string::npos) << r.out;
}

// A save file the game cannot reach is not a damaged one: the game does not start a new game
// over it, and a FIFO in its place does not hang the start.
TEST_F(HeadlessSaveTest, AnUnreachableSaveStopsTheStartAndIsLeftAlone) {
    for (const char* name : {"generalData.dat", "dataInfo.dat"}) {
        for (const char* kind : {"fifo", "folder"}) {
            SCOPED_TRACE(std::string(name) + " as a " + kind);
            fs::remove_all(dir + "/data");
            fs::create_directories(dir + "/data");
            if (std::string(name) == "dataInfo.dat") {
                ASSERT_EQ(Run("", "save\n").status, 0);
            }
            const std::string path = dir + "/data/" + name;
            fs::remove(path);
            if (std::string(kind) == "fifo") {
                ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            } else {
                fs::create_directory(path);
            }
            const bool lineFile = std::string(name) == "dataInfo.dat";
            const std::string before = lineFile ? ReadBytes(dir + "/data/generalData.dat") : "";
            auto listing = [&] { return FolderNames(dir + "/data"); };
            const std::vector<std::string> namesBefore = listing();
            RunResult r = Run("", "save\n");
            EXPECT_EQ(r.status, 1) << r.out;
            EXPECT_NE(r.out.find("not a regular file"), std::string::npos) << r.out;
            EXPECT_EQ(r.out.find("Data file does not exist."), std::string::npos) << r.out;
            EXPECT_EQ(fs::status(path).type(),
                      std::string(kind) == "fifo" ? fs::file_type::fifo : fs::file_type::directory);
            if (lineFile) {
                EXPECT_EQ(ReadBytes(dir + "/data/generalData.dat"), before);
            }
            EXPECT_EQ(listing(), namesBefore);  // nothing kept aside, nothing new
        }
    }
}

// The very first save cut short between its two files leaves a general file alone: it loads.
TEST_F(HeadlessSaveTest, AGeneralFileWithoutLineFileLoads) {
    ASSERT_EQ(Run("", "touch 50\nsave\n").status, 0);
    fs::remove(dir + "/data/dataInfo.dat");
    RunResult r = Run("", "dump\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("Data file does not exist."), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("[ERROR]"), std::string::npos) << r.out;
}

}  // namespace
