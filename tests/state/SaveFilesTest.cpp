// The two save files on disk: what a load finds, and saves that never leave a broken file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "MonoPeer.h"
#include "SampleStates.h"
#include "platform/PairWriter.h"
#include "state/SaveFiles.h"
#include "state/nrbf/NrbfWriter.h"
#include "support/FileSizeLimit.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

class SaveFilesTest : public ::testing::Test {
protected:
    void SetUp() override { dir = FreshTestFolder("SaveFiles"); }
    std::vector<std::string> Names() const { return FolderNames(dir); }
    std::string dir;
};

TEST_F(SaveFilesTest, LoadTellsMissingEmptyUnreadableAndLoaded) {
    SaveFiles files(dir);
    EXPECT_EQ(files.generalPath(), dir + "/generalData.dat");
    EXPECT_EQ(files.linePath(), dir + "/dataInfo.dat");
    EXPECT_EQ(files.LoadGeneral().status, SaveFiles::Status::Missing);
    EXPECT_EQ(files.LoadLines().status, SaveFiles::Status::Missing);

    WriteBytes(files.generalPath(), "");
    EXPECT_EQ(files.LoadGeneral().status, SaveFiles::Status::Empty);

    WriteBytes(files.generalPath(), "not a save");
    auto bad = files.LoadGeneral();
    EXPECT_EQ(bad.status, SaveFiles::Status::Unreadable);
    EXPECT_EQ(bad.error.rfind(files.generalPath() + ": ", 0), 0u) << bad.error;

    // A line file where the general file belongs: the wrong root class is unreadable too.
    WriteBytes(files.generalPath(), nrbf::NrbfWriter::Write(SampleLines(3)));
    EXPECT_NE(files.LoadGeneral().error.find("not a GeneralData"), std::string::npos);

    SampleState s = LateGameState();
    ASSERT_EQ(files.SaveBoth(*s.general, s.lines), "");
    auto g = files.LoadGeneral();
    ASSERT_EQ(g.status, SaveFiles::Status::Loaded);
    EXPECT_EQ(g.data->levelData->level, 99);
    auto l = files.LoadLines();
    ASSERT_EQ(l.status, SaveFiles::Status::Loaded);
    EXPECT_EQ(l.data.size(), 26u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"dataInfo.dat", "generalData.dat"}));  // no temporary left
}

TEST_F(SaveFilesTest, AFailedSaveLeavesThePreviousFilesWholeAndTheNextOneWorks) {
    SaveFiles files(dir);
    GeneralData before;
    before.levelData->level = 7;
    const std::vector<std::shared_ptr<LineData>> oldLines = SampleLines(2), newLines = SampleLines(26);
    ASSERT_EQ(files.SaveBoth(before, oldLines), "");
    const std::string old = ReadBytes(files.generalPath()), oldLineBytes = ReadBytes(files.linePath());

    GeneralData after;
    after.levelData->level = 8;
    const size_t generalSize = nrbf::NrbfWriter::Write(after).size();
    ASSERT_LT(generalSize + 64, nrbf::NrbfWriter::Write(newLines).size());
    {
        // Room for the new general file but not for the new line file: neither is replaced.
        FileSizeLimit limit(generalSize + 16);
        const std::string error = files.SaveBoth(after, newLines);
        EXPECT_NE(error.find(files.linePath() + ".tmp-"), std::string::npos) << error;
        EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
        // The general file alone: too small for nothing, it fails cleanly too.
        FileSizeLimit tiny(100);
        EXPECT_NE(files.SaveGeneral(after), "");
    }
    EXPECT_EQ(ReadBytes(files.generalPath()), old);
    EXPECT_EQ(ReadBytes(files.linePath()), oldLineBytes);
    EXPECT_EQ(Names(), (std::vector<std::string>{"dataInfo.dat", "generalData.dat"}));

    EXPECT_EQ(files.SaveBoth(after, newLines), "");
    EXPECT_EQ(files.LoadGeneral().data->levelData->level, 8);
    EXPECT_EQ(files.LoadLines().data.size(), 26u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"dataInfo.dat", "generalData.dat"}));
}

// Temporary files of a killed copy, or anything else in their place, never block a save, are
// never followed through a link, and go at the next start.
TEST_F(SaveFilesTest, StaleTemporaryFilesNeverBlockSavingAndAreCleared) {
    SaveFiles files(dir);
    const std::string outside = dir + "-outside";
    fs::remove_all(outside);
    WriteBytes(outside, "not ours");
    fs::create_directory(files.generalPath() + ".tmp");
    fs::create_symlink(outside, files.linePath() + ".tmp");
    fs::create_directory(dir + "/dataInfo.dat.tmp-1-2");
    WriteBytes(dir + "/generalData.dat.tmp-99-abc", "half a save");
    fs::create_symlink(outside, dir + "/.pair-commit.tmp-7-7");

    SampleState s = LateGameState();
    ASSERT_EQ(files.SaveBoth(*s.general, s.lines), "");
    EXPECT_EQ(files.LoadLines().data.size(), 26u);
    EXPECT_EQ(ReadBytes(outside), "not ours");

    ASSERT_EQ(files.Recover(), "");
    EXPECT_EQ(Names(), (std::vector<std::string>{"dataInfo.dat", "generalData.dat"}));
    EXPECT_EQ(ReadBytes(outside), "not ours");
    fs::remove(outside);
}

TEST_F(SaveFilesTest, KeepAsideNeverReplacesAnEarlierKeptFile) {
    SaveFiles files(dir);
    WriteBytes(files.generalPath(), "damaged one");
    const std::string first = SaveFiles::KeepAside(files.generalPath());
    ASSERT_NE(first, "");
    EXPECT_FALSE(fs::exists(files.generalPath()));
    EXPECT_EQ(ReadBytes(first), "damaged one");
    const std::string stamp = first.substr(files.generalPath().size());
    EXPECT_TRUE(stamp.size() == std::string(".unreadable-20250101-093000").size() &&
                stamp.rfind(".unreadable-", 0) == 0)
        << stamp;

    WriteBytes(files.generalPath(), "damaged two");
    const std::string second = SaveFiles::KeepAside(files.generalPath());
    ASSERT_NE(second, "");
    EXPECT_NE(second, first);
    EXPECT_EQ(ReadBytes(first), "damaged one");
    EXPECT_EQ(ReadBytes(second), "damaged two");

    std::string error;
    EXPECT_EQ(SaveFiles::KeepAside(files.generalPath(), &error), "");
    EXPECT_NE(error.find("cannot keep aside"), std::string::npos);
}

}  // namespace

namespace {

// An unchanged line file is not rewritten on every auto-save, but one that was removed or
// replaced behind our back is written again.
TEST_F(SaveFilesTest, UnchangedFilesAreNotRewrittenUnlessTheyChangedOnDisk) {
    SaveFiles files(dir);
    GeneralData general;
    ASSERT_EQ(files.SaveBoth(general, SampleLines(3)), "");
    const auto inode = [](const std::string& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_ino;
    };
    const auto lineInode = inode(files.linePath());
    const auto generalInode = inode(files.generalPath());
    general.levelData->level = 3;
    ASSERT_EQ(files.SaveBoth(general, SampleLines(3)), "");
    EXPECT_EQ(inode(files.linePath()), lineInode);
    EXPECT_NE(inode(files.generalPath()), generalInode);
    EXPECT_EQ(files.LoadGeneral().data->levelData->level, 3);

    fs::remove(files.linePath());
    ASSERT_EQ(files.SaveBoth(general, SampleLines(3)), "");
    EXPECT_EQ(files.LoadLines().data.size(), 3u);

    WriteBytes(files.linePath(), "damaged by hand");
    ASSERT_EQ(files.SaveLines(SampleLines(3)), "");
    EXPECT_EQ(files.LoadLines().status, SaveFiles::Status::Loaded);
}

// The game changes its line records in place: a change deep inside one is still written.
TEST_F(SaveFilesTest, LineRecordsChangedInPlaceAreWritten) {
    SaveFiles files(dir);
    GeneralData general;
    auto lines = SampleLines(3);
    ASSERT_EQ(files.SaveBoth(general, lines), "");
    lines[1]->numOfTrain += 1;
    ASSERT_EQ(files.SaveBoth(general, lines), "");
    EXPECT_EQ(files.LoadLines().data[1]->numOfTrain, lines[1]->numOfTrain);
    ASSERT_TRUE(lines[2]->hasStation && !lines[2]->hasStation->empty());
    (*lines[2]->hasStation)[0] = !(*lines[2]->hasStation)[0];
    ASSERT_EQ(files.SaveBoth(general, lines), "");
    EXPECT_EQ((*files.LoadLines().data[2]->hasStation)[0], (*lines[2]->hasStation)[0]);
    lines[0]->sectionExpanded.reset();
    ASSERT_EQ(files.SaveBoth(general, lines), "");
    EXPECT_FALSE(files.LoadLines().data[0]->sectionExpanded.has_value());

    // Flags are compared a word at a time: a change at either end of a word, in the last
    // part-filled word, or in the length alone is still written.
    lines[1]->installed = std::vector<bool>(130, false);
    ASSERT_EQ(files.SaveBoth(general, lines), "");
    for (size_t bit : {0, 63, 64, 127, 128, 129}) {
        SCOPED_TRACE(bit);
        (*lines[1]->installed)[bit] = true;
        ASSERT_EQ(files.SaveBoth(general, lines), "");
        EXPECT_EQ(files.LoadLines().data[1]->installed, lines[1]->installed);
    }
    lines[1]->installed->push_back(false);
    ASSERT_EQ(files.SaveBoth(general, lines), "");
    EXPECT_EQ(files.LoadLines().data[1]->installed->size(), 131u);
    lines[1]->installed->resize(64);
    ASSERT_EQ(files.SaveBoth(general, lines), "");
    EXPECT_EQ(files.LoadLines().data[1]->installed, lines[1]->installed);
}

}  // namespace

namespace {

// The general file saved alone (every auto-save between purchases) is written over its spare
// and exchanged with it; a spare that is a link, or a file with another name too, is never
// written through; a clean end leaves the two files alone.
TEST_F(SaveFilesTest, GeneralSavesReuseTheirSpareButNeverWriteThroughALink) {
    SaveFiles files(dir);
    GeneralData general;
    const auto lines = SampleLines(3);
    const std::string spare = files.generalPath() + ".tmp-spare";
    const std::string outside = dir + "-outside";
    WriteBytes(outside, "keep me");
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        if (round == 4) {
            fs::remove(spare);
            fs::create_symlink(outside, spare);
        }
        if (round == 8) {
            fs::remove(spare);
            fs::create_hard_link(outside, spare);
        }
        general.levelData->level = round + 1;
        ASSERT_EQ(files.SaveBoth(general, lines), "");
        EXPECT_EQ(files.LoadGeneral().data->levelData->level, round + 1);
        EXPECT_EQ(files.LoadLines().data.size(), 3u);
        EXPECT_EQ(ReadBytes(outside), "keep me");
        EXPECT_LE(Names().size(), 3u);
    }
    files.DropSpares();
    EXPECT_EQ(Names(), (std::vector<std::string>{"dataInfo.dat", "generalData.dat"}));
    EXPECT_EQ(files.LoadGeneral().data->levelData->level, 12);
    fs::remove(outside);
}

// The spare is kept open between saves, but the names decide: a folder moved away and made
// anew, or a spare swapped for another file, gets the next save by name, and the moved
// folder is never written again.
TEST_F(SaveFilesTest, AKeptSpareFollowsTheFolderAndTheSpareByName) {
    const engine::PairWriter writer(dir);
    for (const std::string text : {"one", "two", "three"})
        ASSERT_EQ(writer.Write({{"a.dat", text}}, nullptr, true), "");
    const std::string moved = dir + "-moved";
    fs::remove_all(moved);
    fs::rename(dir, moved);
    fs::create_directories(dir);
    ASSERT_EQ(writer.Write({{"a.dat", "four"}}, nullptr, true), "");
    ASSERT_EQ(writer.Write({{"a.dat", "five"}}, nullptr, true), "");
    EXPECT_EQ(ReadBytes(dir + "/a.dat"), "five");
    EXPECT_EQ(ReadBytes(moved + "/a.dat"), "three");
    for (const std::string text : {"six", "seven"}) {
        const std::string spare = dir + "/" + engine::PairWriter::SpareName("a.dat");
        fs::remove(spare);
        WriteBytes(spare, "someone else's");
        ASSERT_EQ(writer.Write({{"a.dat", text}}, nullptr, true), "");
        EXPECT_EQ(ReadBytes(dir + "/a.dat"), text);
    }
    fs::remove_all(moved);
}

// Over its spare a file may grow or shrink: what is read back is exactly the last text.
TEST_F(SaveFilesTest, AFileWrittenOverItsSpareGrowsAndShrinks) {
    const engine::PairWriter writer(dir);
    for (const std::string text : {"a little", "a great deal longer than before", "short", "", "mid size text"}) {
        ASSERT_EQ(writer.Write({{"a.dat", text}}, nullptr, true), "");
        EXPECT_EQ(ReadBytes(dir + "/a.dat"), text);
    }
}

}  // namespace
