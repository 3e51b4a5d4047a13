// Backups of the save pair: taken on a schedule while playing, listed, restored, offered after
// a damaged start; none of it reads or writes outside the data folder's backups/.
#include <gtest/gtest.h>

#include <filesystem>

#include "MonoPeer.h"
#include "SampleStates.h"
#include "economy/MyAsset.h"
#include "state/DataManager.h"
#include "state/SaveBackup.h"
#include "state/SaveFiles.h"
#include "support/GameFixture.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Reasons(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : SaveBackup::List(dir)) out.push_back(e.reason);
    return out;
}

int Count(const std::vector<std::string>& v, const std::string& what) {
    return static_cast<int>(std::count(v.begin(), v.end(), what));
}

class SaveBackupTest : public GameFixture {};

TEST_F(SaveBackupTest, PlayTakesRotatingCopiesAndKeepsTwoOfEach) {
    Wait(9 * 60);
    EXPECT_TRUE(Reasons(dataDir).empty());
    Wait(61);
    EXPECT_EQ(Reasons(dataDir), std::vector<std::string>{"play10m"});
    Wait(60 * 60);
    const auto reasons = Reasons(dataDir);
    EXPECT_EQ(Count(reasons, "play10m"), SaveBackup::kKeepPerTier);
    EXPECT_EQ(Count(reasons, "play1h"), 1);
    for (const auto& e : SaveBackup::List(dataDir)) EXPECT_TRUE(e.good) << e.name << ": " << e.summary;
    // The copy is the pair the game saved: it reads back as this game.
    const auto newest = SaveBackup::NewestGood(dataDir);
    EXPECT_NE(newest.summary.find("개통 노선 1개"), std::string::npos) << newest.summary;
}

// After the clock went back, copies stamped later say nothing of the play since: each tier
// waits for its own time of play in this session (a copy at every start would push the day's
// copies out), and then the future-stamped ones make way.
TEST_F(SaveBackupTest, AfterTheClockWentBackEachTierWaitsForItsPlay) {
    DataManager::instance->SaveAll();
    const int64_t later = engine::Engine::Get().LocalNowTicks() + 5 * 3600 * 10'000'000LL;
    for (const auto& tier : SaveBackup::kTiers)
        for (int i = 0; i < SaveBackup::kKeepPerTier; ++i)
            ASSERT_NE(SaveBackup::Write(dataDir, tier.reason, later), "");
    Wait(30);
    for (const auto& e : SaveBackup::List(dataDir)) EXPECT_EQ(e.ticks, later) << e.name;
    Wait(2 * 10 * 60);
    const auto all = SaveBackup::List(dataDir);
    EXPECT_EQ(all.size(), std::size(SaveBackup::kTiers) * SaveBackup::kKeepPerTier);
    for (const auto& e : all) {
        if (e.reason == "play10m") {
            EXPECT_LT(e.ticks, later) << e.name;
        } else {
            EXPECT_EQ(e.ticks, later) << e.name;
        }
    }
}

TEST_F(SaveBackupTest, AfterADamagedStartTheNewestGoodBackupIsOfferedAndRestores) {
    SaveFiles::lastKeptAside().clear();
    Wait(11 * 60);
    MyAsset::instance->myAssetData->moneyLow = 777'000;
    DataManager::instance->SaveAll();
    ASSERT_NE(SaveBackup::Write(dataDir, "conversion", engine::Engine::Get().LocalNowTicks()), "");
    // A damaged backup newer than the good one is passed over.
    const std::string bad = dataDir + "/backups/29990101-000000-999999-play1h";
    fs::create_directories(bad);
    WriteBytes(bad + "/generalData.dat", "broken");
    engine::Engine::Get().DestroyScene();
    WriteBytes(dataDir + "/generalData.dat", "not a save");
    Boot();
    ASSERT_NE(SaveFiles::lastKeptAside(), "");
    const SaveBackup::Entry offer = SaveBackup::OfferAfterDamage(dataDir);
    ASSERT_EQ(offer.reason, "conversion");
    EXPECT_NE(offer.summary.find("77만"), std::string::npos) << offer.summary;

    engine::Engine::Get().DestroyScene();
    ASSERT_EQ(SaveBackup::Restore(dataDir, offer.name, engine::Engine::Get().LocalNowTicks()), "");
    SaveFiles::lastKeptAside().clear();
    Boot();
    EXPECT_EQ(MyAsset::instance->myAssetData->moneyLow, 777'000u);
    EXPECT_EQ(SaveFiles::lastKeptAside(), "");
    EXPECT_EQ(Count(Reasons(dataDir), "before-restore"), 1);
}

// A line file without its general file (kept aside as damaged, say) is no state to go back to:
// no backup of it is taken, so none is listed as damaged.
TEST_F(SaveBackupTest, ALineFileAloneIsNotBackedUp) {
    DataManager::instance->SaveAll();
    engine::Engine::Get().DestroyScene();
    fs::remove(dataDir + "/generalData.dat");
    std::string error;
    EXPECT_EQ(SaveBackup::Write(dataDir, "conversion", engine::Engine::Get().LocalNowTicks(), &error), "");
    EXPECT_EQ(error, "");
    EXPECT_TRUE(SaveBackup::List(dataDir).empty());
}

// A start that repairs a damaged value keeps the files as they were in a "repair" backup,
// taken once, by the first save after the repair.
TEST_F(SaveBackupTest, TheFirstSaveAfterARepairKeepsTheUnrepairedFiles) {
    DataManager::instance->SaveAll();
    engine::Engine::Get().DestroyScene();
    const SaveFiles files(dataDir);
    auto general = files.LoadGeneral();
    auto lines = files.LoadLines();
    ASSERT_EQ(general.status, SaveFiles::Status::Loaded);
    general.data->playData->playTimeSec = -7;
    ASSERT_EQ(files.SaveBoth(*general.data, lines.data), "");
    Boot();
    EXPECT_EQ(Count(Reasons(dataDir), "repair"), 0);
    Wait(11);
    const auto backups = SaveBackup::List(dataDir);
    ASSERT_EQ(Count(Reasons(dataDir), "repair"), 1);
    const auto repair = std::find_if(backups.begin(), backups.end(), [](auto& e) { return e.reason == "repair"; });
    EXPECT_EQ(SaveFiles(repair->path).LoadGeneral().data->playData->playTimeSec, -7);
    EXPECT_GE(files.LoadGeneral().data->playData->playTimeSec, 0);
    Wait(30);
    EXPECT_EQ(Count(Reasons(dataDir), "repair"), 1);
}

struct ToolRun {
    int status;
    std::string out;
};

ToolRun Tool(const std::string& args) {
    std::string out;
    const int status = MonoPeer::Run(std::string(METRO_BINARY_DIR) + "/metro-save " + args + " 2>&1", out);
    return {WEXITSTATUS(status), out};
}

TEST(SaveBackupToolTest, ListsRestoresAndRefusesNamesThatAreNotBackups) {
    const std::string root = std::string(METRO_BINARY_DIR) + "/test-data/SaveBackupTool";
    fs::remove_all(root);
    fs::create_directories(root + "/d");
    SampleState late = LateGameState();
    ASSERT_EQ(SaveFiles(root + "/d").SaveBoth(*late.general, late.lines), "");
    const int64_t t = engine::TicksFromCivil(2026, 3, 4, 5, 6, 7);
    const std::string good = SaveBackup::Write(root + "/d", "revision", t);
    ASSERT_EQ(good, root + "/d/backups/20260304-050607-000001-revision");
    // A new game in place of the late one.
    GeneralData fresh;
    ASSERT_EQ(SaveFiles(root + "/d").SaveBoth(fresh, SampleLines(1)), "");
    // A backup cut short by a kill is a hidden partial folder: never listed, cleared away.
    fs::create_directories(root + "/d/backups/.partial-20260304-050608-play1h");
    fs::create_directories(root + "/d/backups/20260304-050609-play10m");
    WriteBytes(root + "/d/backups/20260304-050609-play10m/generalData.dat", "x");
    fs::create_directories(root + "/secret");
    WriteBytes(root + "/secret/generalData.dat", ReadBytes(root + "/d/generalData.dat"));
    WriteBytes(root + "/secret/dataInfo.dat", ReadBytes(root + "/d/dataInfo.dat"));
    // An entry that is a link leads out of backups/: never listed, never restored.
    fs::create_directory_symlink(root + "/secret", root + "/d/backups/20260304-050610-revision");

    ToolRun list = Tool("backups " + root + "/d");
    ASSERT_EQ(list.status, 0) << list.out;
    EXPECT_NE(list.out.find("20260304-050609-play10m  2026-03-04 05:06:09  damaged: "), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("20260304-050607-000001-revision  2026-03-04 05:06:07  돈 "), std::string::npos)
        << list.out;
    EXPECT_EQ(list.out.find("050610"), std::string::npos) << list.out;
    EXPECT_EQ(list.out.find("partial"), std::string::npos) << list.out;
    EXPECT_FALSE(fs::exists(root + "/d/backups/.partial-20260304-050608-play1h"));

    const std::string before = ReadBytes(root + "/d/generalData.dat");
    for (const std::string name :
         {"20260304-050609-play10m", "20260304-050610-revision", "../secret", "../../SaveBackupTool/secret", "/etc",
          "20260304-050607-000001-revision/..", "nothing"}) {
        ToolRun r = Tool("restore " + root + "/d '" + name + "'");
        EXPECT_EQ(r.status, 1) << name << ": " << r.out;
        EXPECT_EQ(ReadBytes(root + "/d/generalData.dat"), before) << name;
    }
    EXPECT_EQ(Count(Reasons(root + "/d"), "before-restore"), 0);

    ToolRun restore = Tool("restore " + root + "/d 20260304-050607-000001-revision");
    ASSERT_EQ(restore.status, 0) << restore.out;
    for (const char* f : {"/generalData.dat", "/dataInfo.dat"})
        EXPECT_EQ(ReadBytes(root + "/d" + f), ReadBytes(good + f)) << f;
    // The files it replaced are the newest backup, and restore back.
    const auto all = SaveBackup::List(root + "/d");
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0].reason, "before-restore");
    EXPECT_EQ(ReadBytes(all[0].path + "/generalData.dat"), before);
}

// A folder holding a late game's save pair, for backups taken outside a running game.
std::string FolderWithASave(std::string_view name) {
    std::string dir = FreshTestFolder(name);
    SampleState late = LateGameState();
    EXPECT_EQ(SaveFiles(dir).SaveBoth(*late.general, late.lines), "");
    return dir;
}

// The stamps of `reason`'s backups as listed, newest first.
std::vector<std::string> Stamps(const std::string& dir, const std::string& reason) {
    std::vector<std::string> out;
    for (const auto& e : SaveBackup::List(dir))
        if (e.reason == reason) out.push_back(SaveBackup::Stamp(e.ticks));
    return out;
}

// Every headless run starts its clock at the same hour: a copy taken after the clock went back
// is still the newest, and the ones stamped in the future make way for it.
TEST(SaveBackupOrderTest, CopiesArePrunedInTheOrderTheyWereTakenWhateverTheClock) {
    const std::string dir = FolderWithASave("SaveBackupOrder");
    auto at = [](int h, int m) { return engine::TicksFromCivil(2026, 1, 1, h, m, 0); };
    for (int64_t t : {at(14, 0), at(14, 10), at(12, 0)}) ASSERT_NE(SaveBackup::Write(dir, "play10m", t), "");
    EXPECT_EQ(Stamps(dir, "play10m"), (std::vector<std::string>{"20260101-120000", "20260101-141000"}));
    ASSERT_NE(SaveBackup::Write(dir, "play10m", at(12, 10)), "");
    EXPECT_EQ(Stamps(dir, "play10m"), (std::vector<std::string>{"20260101-121000", "20260101-120000"}));

    // Many copies in one second are one reason, kept as many as any other, the last one first.
    std::string last;
    for (int i = 0; i < SaveBackup::kKeepPerReason + 3; ++i)
        last = SaveBackup::Write(dir, "before-restore", at(12, 20));
    const auto all = SaveBackup::List(dir);
    EXPECT_EQ(Count(Reasons(dir), "before-restore"), SaveBackup::kKeepPerReason);
    EXPECT_EQ(all.size(), static_cast<size_t>(SaveBackup::kKeepPerReason + SaveBackup::kKeepPerTier));
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0].path, last);
}

// Folders named before copies carried their order (stamp, reason, and "-2", "-3" ... for more
// in one second) still list under their reason, in stamp and number order, and make way for
// newer copies.
TEST(SaveBackupOrderTest, FoldersOfTheOlderNamingListAndPrune) {
    const std::string dir = FolderWithASave("SaveBackupOlderNames");
    for (const char* name : {"20260101-120000-play10m", "20260101-120000-play10m-2", "20260101-120000-play10m-27",
                             "20260101-120000-play10m-9", "20250101-000000-before-restore-3"}) {
        fs::create_directories(dir + "/backups/" + name);
        for (const char* f : {"/generalData.dat", "/dataInfo.dat"})
            fs::copy_file(dir + f, dir + "/backups/" + name + f);
    }
    std::vector<std::string> names, reasons;
    for (const auto& e : SaveBackup::List(dir)) {
        names.push_back(e.name);
        reasons.push_back(e.reason);
        EXPECT_TRUE(e.good) << e.name << ": " << e.summary;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"20260101-120000-play10m-27", "20260101-120000-play10m-9",
                                               "20260101-120000-play10m-2", "20260101-120000-play10m",
                                               "20250101-000000-before-restore-3"}));
    EXPECT_EQ(reasons, (std::vector<std::string>{"play10m", "play10m", "play10m", "play10m", "before-restore"}));

    // A new copy is newer than all of them, whatever its stamp says.
    const std::string fresh = SaveBackup::Write(dir, "play10m", engine::TicksFromCivil(2025, 6, 1, 0, 0, 0));
    ASSERT_NE(fresh, "");
    const auto after = SaveBackup::List(dir);
    ASSERT_EQ(Count(Reasons(dir), "play10m"), SaveBackup::kKeepPerTier);
    EXPECT_EQ(after[0].path, fresh);
    EXPECT_EQ(after[1].name, "20260101-120000-play10m-27");
}

TEST(SaveBackupStampTest, StampsReadBack) {
    for (int64_t t : {engine::TicksFromCivil(1, 1, 1, 0, 0, 0), engine::TicksFromCivil(2024, 2, 29, 23, 59, 59),
                      engine::TicksFromCivil(9999, 12, 31, 12, 0, 0)})
        EXPECT_EQ(SaveBackup::ParseStamp(SaveBackup::Stamp(t)), t) << SaveBackup::Stamp(t);
    for (const char* bad : {"20261301-000000", "20260101-240000", "2026010-1000000", "abcdefgh-ijklmn", ""})
        EXPECT_EQ(SaveBackup::ParseStamp(bad), -1) << bad;
}

}  // namespace
