// Saving as the player meets it: a purchase survives a restart whatever stands in the data
// folder, a save that cannot be written changes neither file, and the warning banner stays up
// while saves keep failing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "network/NetworkFixture.h"
#include "state/DataManager.h"
#include "support/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;

class SaveInGame : public NetworkFixture {
protected:
    bool WarningShown() {
        auto* w = engine::Engine::Get().root().Find("Canvas/Messages/SaveWarning");
        EXPECT_NE(w, nullptr);
        return w && w->activeInHierarchy();
    }
};

// Left behind by an older copy: a folder where the line file's temporary file went.
TEST_F(SaveInGame, ABoughtTrainSurvivesARestartWithAStaleTemporaryFolder) {
    fs::create_directory(dataDir + "/dataInfo.dat.tmp");
    SetMoney(0, 1000);
    const int trains = D(Line::Line1).numOfTrain;
    Trains(Line::Line1)->PurchaseTrain();
    ASSERT_EQ(D(Line::Line1).numOfTrain, trains + 1);
    const LargeVariable paid = Money();
    EXPECT_EQ(DataManager::instance->lastSaveError(), "");

    Boot();
    EXPECT_EQ(D(Line::Line1).numOfTrain, trains + 1);
    EXPECT_EQ(Money().Compare(paid), 0);
    EXPECT_FALSE(fs::exists(dataDir + "/dataInfo.dat.tmp"));  // an empty stale folder is cleared
}

// The disk has room for the general file but not the line file: the purchase's save fails
// whole, so a restart finds the money and the trains of before, never the money paid without
// the train.
TEST_F(SaveInGame, APurchaseWhoseSaveFailsIsNeverHalfSaved) {
    SetMoney(0, 1000);
    ASSERT_TRUE(DataManager::instance->SaveAll());
    const LargeVariable before = Money();
    const int trains = D(Line::Line1).numOfTrain;
    const size_t generalSize = fs::file_size(dataDir + "/generalData.dat");
    ASSERT_LT(generalSize + 64, fs::file_size(dataDir + "/dataInfo.dat"));
    {
        FileSizeLimit full(generalSize + 32);
        Trains(Line::Line1)->PurchaseTrain();
        ASSERT_EQ(D(Line::Line1).numOfTrain, trains + 1);
        EXPECT_NE(DataManager::instance->lastSaveError(), "");
        EXPECT_TRUE(WarningShown());
        Wait(25);  // two auto-saves fail too: the warning stays
        EXPECT_TRUE(WarningShown());
        engine::Engine::Get().DestroyScene();
    }
    Boot();
    EXPECT_EQ(D(Line::Line1).numOfTrain, trains);
    EXPECT_EQ(Money().Compare(before), 0);
    EXPECT_FALSE(WarningShown());
}

TEST_F(SaveInGame, TheWarningGoesWithTheFirstSaveThatWorks) {
    EXPECT_FALSE(WarningShown());
    {
        FileSizeLimit full(100);
        Wait(11);
        EXPECT_TRUE(WarningShown());
        EXPECT_TRUE(std::any_of(traces.begin(), traces.end(),
                                [](const std::string& t) { return t.rfind("log: save failed: ", 0) == 0; }));
    }
    Wait(10);
    EXPECT_FALSE(WarningShown());
    EXPECT_EQ(DataManager::instance->lastSaveError(), "");
}

}  // namespace
