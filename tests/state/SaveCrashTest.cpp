// The two save files against kills, a full disk and interrupted commits: after anything the
// folder loads as one whole state, the old one or the new one, and holds no leftovers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include "MonoPeer.h"
#include "SampleStates.h"
#include "platform/PairWriter.h"
#include "state/SaveBackup.h"
#include "state/SaveFiles.h"
#include "support/FileSizeLimit.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

class SaveCrashTest : public ::testing::Test {
protected:
    void SetUp() override { dir = FreshTestFolder("SaveCrash"); }
    std::vector<std::string> Names() const { return FolderNames(dir); }
    const std::vector<std::string> kPair{"dataInfo.dat", "generalData.dat"};
    std::string dir;
};

// A state whose two files tell whether they belong together: the general file's money is k,
// line 1's train count is k rounded down to even (so the line file changes every other save
// and odd saves replace the general file alone).
void Stamp(GeneralData& g, std::vector<std::shared_ptr<LineData>>& lines, uint64_t k) {
    g.myAssetData->moneyLow = k;
    lines[0]->numOfTrain = static_cast<int32_t>(k - k % 2);
}

int KillCount() {
    const char* n = std::getenv("METRO_SAVE_KILLS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 40;
}

// Runs `step(k)` for k = first, first + 1, ... in a child, which tells the parent each k done,
// and kills it at a random moment: once the first step is through, anywhere in the next two
// steps' time, however slow the disk is today. The steps the child reported done, in order;
// `signalled` tells whether the kill ended it (not an error of its own).
template <class Step>
std::vector<uint64_t> KillMidWay(std::mt19937& rng, uint64_t first, Step step, bool& signalled) {
    std::vector<uint64_t> done;
    signalled = false;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return done;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        signalled = false;
        return done;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        for (uint64_t k = first;; ++k) {
            if (!step(k)) ::_exit(3);
            if (::write(pipeFds[1], &k, sizeof k) != sizeof k) ::_exit(4);
        }
    }
    ::close(pipeFds[1]);
    const auto begun = std::chrono::steady_clock::now();
    uint64_t k = 0;
    if (::read(pipeFds[0], &k, sizeof k) == sizeof k) {
        done.push_back(k);
        const auto perStep =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begun);
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<long>(0, 2 * static_cast<long>(perStep.count()) + 200)(rng)));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    signalled = WIFSIGNALED(status);
    while (::read(pipeFds[0], &k, sizeof k) == sizeof k) done.push_back(k);
    ::close(pipeFds[0]);
    return done;
}

// A child saves in a loop and is killed at a random moment; then the folder is recovered and
// loaded, as the next start would. METRO_SAVE_KILLS=300 runs three hundred kills.
TEST_F(SaveCrashTest, RandomKillsWhileSavingLeaveOneWholeState) {
    const SaveFiles files(dir);
    GeneralData general;
    auto lines = SampleLines(26);
    Stamp(general, lines, 0);
    ASSERT_EQ(files.SaveBoth(general, lines), "");

    std::mt19937 rng(12345);
    uint64_t next = 1;
    int interrupted = 0, committed = 0, saves = 0;
    const int kills = KillCount();
    for (int round = 0; round < kills; ++round) {
        bool signalled = false;
        const auto done = KillMidWay(
            rng, next,
            [&](uint64_t k) {
                Stamp(general, lines, k);
                return files.SaveBoth(general, lines).empty();
            },
            signalled);
        ASSERT_TRUE(signalled) << "the saving child stopped by itself";
        const uint64_t acked = done.empty() ? next - 1 : done.back();
        saves += static_cast<int>(acked - (next - 1));

        if (Names() != kPair) ++interrupted;
        if (fs::exists(dir + "/.pair-commit")) ++committed;
        ASSERT_EQ(files.Recover(), "") << "round " << round;
        auto g = files.LoadGeneral();
        auto l = files.LoadLines();
        ASSERT_EQ(g.status, SaveFiles::Status::Loaded) << "round " << round << ": " << g.error;
        ASSERT_EQ(l.status, SaveFiles::Status::Loaded) << "round " << round << ": " << l.error;
        const uint64_t saved = g.data->myAssetData->moneyLow;
        ASSERT_EQ(static_cast<uint64_t>(l.data[0]->numOfTrain), saved - saved % 2) << "a mix after round " << round;
        // What the child was told is saved stays saved; at most the save under way went through.
        ASSERT_GE(saved, acked) << "round " << round;
        ASSERT_LE(saved, acked + 1) << "round " << round;
        ASSERT_EQ(Names(), kPair) << "round " << round;
        next = saved + 1;
    }
    std::cout << "[ kills    ] " << kills << " kills, " << saves << " saves acknowledged, " << interrupted
              << " kills left a save to finish or clear (" << committed
              << " past its commit record, finished at start); every one loaded whole\n";
}

// A child takes backups in a loop and is killed at a random moment: every backup listed
// afterwards reads whole, and a half-written one is never listed and is cleared away.
TEST_F(SaveCrashTest, RandomKillsWhileTakingBackupsLeaveOnlyWholeOnes) {
    const SaveFiles files(dir);
    GeneralData general;
    auto lines = SampleLines(26);
    std::mt19937 rng(777);
    int64_t ticks = SaveBackup::ParseStamp("20260101-120000");
    int partialsSeen = 0, taken = 0;
    const int kills = std::max(10, KillCount() / 2);
    for (int round = 0; round < kills; ++round) {
        Stamp(general, lines, static_cast<uint64_t>(round) + 1);
        ASSERT_EQ(files.SaveBoth(general, lines), "");
        bool signalled = false;
        const int64_t from = ticks;
        const auto done = KillMidWay(
            rng, 0,
            [&](uint64_t k) {
                std::string error;
                return !SaveBackup::Write(dir, "killtest", from + static_cast<int64_t>(k) * 10'000'000, &error).empty();
            },
            signalled);
        ASSERT_TRUE(signalled) << "the backing-up child stopped by itself";
        const int64_t last = from + static_cast<int64_t>(done.empty() ? 0 : done.back()) * 10'000'000;
        ticks = last + 20'000'000;  // the next child's names never meet this one's

        for (const auto& e : fs::directory_iterator(dir + "/backups"))
            if (e.path().filename().string().rfind(".partial-", 0) == 0) ++partialsSeen;
        const auto listed = SaveBackup::List(dir);
        taken += static_cast<int>(listed.size());
        for (const auto& b : listed) {
            std::string inside;
            for (const auto& f : fs::directory_iterator(b.path)) inside += " " + f.path().filename().string();
            ASSERT_TRUE(b.good) << "round " << round << ": " << b.name << ": " << b.summary << "; holds" << inside;
            const SaveFiles copy(b.path);
            ASSERT_EQ(copy.LoadGeneral().status, SaveFiles::Status::Loaded) << b.name;
            ASSERT_EQ(copy.LoadLines().status, SaveFiles::Status::Loaded) << b.name;
        }
        for (const auto& e : fs::directory_iterator(dir + "/backups"))
            ASSERT_NE(e.path().filename().string().rfind(".partial-", 0), 0u) << "left after listing: " << e.path();
    }
    std::cout << "[ kills    ] " << kills << " kills while backing up, " << partialsSeen
              << " left a half-written copy (never listed, cleared); every listed copy read whole\n";
    EXPECT_GT(taken, 0);
}

// A tiny disk (a 64 KiB tmpfs when the machine lets us mount one, otherwise a file-size limit)
// fills up as the line file grows: every failed save leaves the last whole pair.
TEST_F(SaveCrashTest, AFullDiskLeavesTheLastWholePair) {
    bool mounted = ::geteuid() == 0 && ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
    std::optional<FileSizeLimit> limit;
    if (!mounted) limit.emplace(40 * 1024);
    const SaveFiles files(dir);
    GeneralData general;
    auto lines = SampleLines(26);
    uint64_t saved = 0;
    int failures = 0;
    for (uint64_t step = 1; step <= 40 && failures < 4; ++step) {
        general.myAssetData->moneyLow = step;
        lines[0]->hasStation = MakeArray<bool>(static_cast<size_t>(step) * 3000);
        const std::string error = files.SaveBoth(general, lines);
        if (error.empty()) saved = step;
        else ++failures;
        ASSERT_EQ(files.Recover(), "");
        auto g = files.LoadGeneral();
        auto l = files.LoadLines();
        ASSERT_EQ(g.status, SaveFiles::Status::Loaded) << "step " << step << ": " << error;
        ASSERT_EQ(l.status, SaveFiles::Status::Loaded) << "step " << step << ": " << error;
        EXPECT_EQ(g.data->myAssetData->moneyLow, saved) << "step " << step << ": " << error;
        EXPECT_EQ(l.data[0]->hasStation->size(), saved * 3000) << "step " << step << ": " << error;
        EXPECT_EQ(Names(), kPair) << "step " << step;
    }
    std::cout << "[ full disk] " << (mounted ? "64 KiB tmpfs" : "40 KiB file-size limit") << ": " << saved
              << " saves fitted, then " << failures << " failed whole\n";
    EXPECT_GE(saved, 2u);
    EXPECT_EQ(failures, 4) << "the disk never filled up";
    // Space again: the next save goes through.
    general.myAssetData->moneyLow = 99;
    lines[0]->hasStation = MakeArray<bool>(10);
    EXPECT_EQ(files.SaveBoth(general, lines), "");
    EXPECT_EQ(files.LoadGeneral().data->myAssetData->moneyLow, 99u);
    if (mounted) ::umount(dir.c_str());
}

// The moments a kill can stop a commit at, laid out by hand: Recover finishes a commit whose
// record is in place and drops one that has none; a record that is not ours renames nothing.
TEST_F(SaveCrashTest, RecoverFinishesACommittedPairAndDropsAnUncommittedOne) {
    const engine::PairWriter writer(dir);
    const std::vector<std::string> names{"a.dat", "b.dat"};
    auto reset = [&] {
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteBytes(dir + "/a.dat", "old a");
        WriteBytes(dir + "/b.dat", "old b");
    };
    const std::string record = "metro pair commit 1\na.dat.tmp-1-x\ta.dat\nb.dat.tmp-1-y\tb.dat\nend\n";
    struct Case {
        const char* what;
        bool tempA, tempB, renamedA;
        std::string record;
        std::string a, b;
    };
    const Case cases[] = {
        {"both written, no record yet", true, true, false, "", "old a", "old b"},
        {"one written", true, false, false, "", "old a", "old b"},
        {"record in place, nothing renamed", true, true, false, record, "new a", "new b"},
        {"record in place, first renamed", false, true, true, record, "new a", "new b"},
        {"record in place, both renamed", false, false, true, record, "new a", "old b"},
        {"a record steering outside the folder", true, true, false,
         "metro pair commit 1\n../a.dat.tmp-1-x\t../a.dat\nend\n", "old a", "old b"},
        {"a record without its end", true, true, false, "metro pair commit 1\na.dat.tmp-1-x\ta.dat\n", "old a",
         "old b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        if (c.tempA) WriteBytes(dir + "/a.dat.tmp-1-x", "new a");
        if (c.tempB) WriteBytes(dir + "/b.dat.tmp-1-y", "new b");
        if (c.renamedA) WriteBytes(dir + "/a.dat", "new a");
        if (!c.record.empty()) WriteBytes(dir + "/.pair-commit", c.record);
        EXPECT_EQ(writer.Recover(names), "");
        EXPECT_EQ(ReadBytes(dir + "/a.dat"), c.a);
        EXPECT_EQ(ReadBytes(dir + "/b.dat"), c.b);
        EXPECT_EQ(Names(), (std::vector<std::string>{"a.dat", "b.dat"}));
    }
    // A file name with a folder in it is refused before anything is written.
    reset();
    EXPECT_NE(writer.Write({{"../x.dat", "x"}}), "");
    EXPECT_FALSE(fs::exists(dir + "/../x.dat"));
}

}  // namespace
