#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "migrations/BalanceReviser.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PriceData.h"
#include "state/BankData.h"
#include "state/DataManager.h"
#include "support/GameFixture.h"

namespace {

class BalanceRevisionTest : public GameFixture {
protected:
    LineData& Line(size_t p) { return *LineManager::instance->lineCollections[p]->lineData; }
    BalanceReviser& Reviser() { return *Manager<BalanceReviser>("BalanceReviser"); }
    void Revise() {
        PlayManager::instance->playData->isRevised = false;
        Call("BalanceReviser.Revise()");
    }
};

TEST_F(BalanceRevisionTest, AStateWithoutTrainsIsOnlyMarkedRevised) {
    MyAsset::instance->myAssetData->moneyLow = 1'000'000;
    Revise();
    EXPECT_TRUE(PlayManager::instance->playData->isRevised);
    EXPECT_EQ(MyAsset::instance->myAssetData->moneyLow, 1'000'000u);
    EXPECT_FALSE(Reviser().RevisedMenu->activeSelf());
    EXPECT_EQ(Reviser().Log(), "");
}

TEST_F(BalanceRevisionTest, LinePosition3KeepsItsShareOfTheMoneyAndReportsTheCut) {
    Line(0).numOfTrain = 2;
    LineCollection::Set(Line(3).sectionExpanded, 0, true);
    MyAsset::instance->myAssetData->moneyLow = 1'000'000;
    MyAsset::instance->myAssetData->timePerEarningLow = 55;
    Revise();
    EXPECT_TRUE(PlayManager::instance->playData->isRevised);
    EXPECT_EQ(MyAsset::instance->myAssetData->moneyLow, 592'550u);
    EXPECT_EQ(MyAsset::instance->myAssetData->timePerEarningLow, 0u);
    const LineCollection& l1 = *LineManager::instance->lineCollections[0];
    // One passenger to start with and those of line 1's two trains.
    EXPECT_EQ(MyAsset::instance->myAssetData->passengersLow,
              1 + (2 * l1.priceData->TrainPassenger() + l1.priceData->TrainPassengerAdd()));
    EXPECT_EQ(MyAsset::instance->myAssetData->passengersLimitLow, 100u);
    EXPECT_NE(Reviser().Log().find("40.74% 감소"), std::string::npos) << Reviser().Log();
    EXPECT_TRUE(Reviser().RevisedMenu->activeSelf());
    EXPECT_EQ(Reviser().revisedLogText->text, Reviser().Log());
    Call("BalanceReviser.CloseRevisedMenu()");
    EXPECT_FALSE(Reviser().RevisedMenu->activeSelf());
    // Once only.
    MyAsset::instance->myAssetData->moneyLow = 1'000'000;
    Call("BalanceReviser.Revise()");
    EXPECT_EQ(MyAsset::instance->myAssetData->moneyLow, 1'000'000u);
}

// The revision empties every account as a quick withdrawal does, a payout of 10^16 and more too.
TEST_F(BalanceRevisionTest, TheAccountsArePaidOutAndClosed) {
    Line(0).numOfTrain = 2;
    BankData& bank = *DataManager::instance->Held<BankData>();
    (*bank.isRegisteredNormal)[0] = true;
    (*bank.savedMoneyNormal)[0] = 9'999'999'999'999'990ULL;
    (*bank.addedMoneyNormal)[0] = 100;
    (*bank.isRegisteredSpecial)[1] = true;
    (*bank.savedMoneySpecial)[1] = 3;
    MyAsset::instance->myAssetData->moneyLow = 0;
    Revise();
    EXPECT_FALSE((*bank.isRegisteredNormal)[0]);
    EXPECT_EQ((*bank.savedMoneyNormal)[0], 0u);
    EXPECT_FALSE((*bank.isRegisteredSpecial)[1]);
    EXPECT_EQ((*bank.savedMoneySpecial)[1], 0u);
    // 9999조9999억9999만9990 + 110 and 3경: 4경 and 100, before the revision's cut.
    EXPECT_NE(Reviser().Log().find("출금된 금액: <color=lime>4경"), std::string::npos) << Reviser().Log();
    EXPECT_GE(MyAsset::instance->myAssetData->moneyHigh, 1u) << Reviser().Log();
}

TEST_F(BalanceRevisionTest, TheTrainLengthRepairMatchesTheCountersToTheTrains) {
    struct Case {
        std::vector<int32_t> before, after;
    } cases[] = {{{3, 1, 0, 0}, {4, 1, 0, 0}}, {{2, 2, 2, 2}, {0, 1, 2, 2}}, {{-3, 5, 0, 0}, {0, 5, 0, 0}}};
    for (const Case& c : cases) {
        Line(2).numOfTrain = 5;
        Line(2).trainExpandStatus = c.before;
        DataManager::instance->Held<CompensationData>()->expandTrainChecked = false;
        Call("DataManager.SaveAll()");
        Boot();
        EXPECT_EQ(*Line(2).trainExpandStatus, c.after);
        EXPECT_TRUE(DataManager::instance->Held<CompensationData>()->expandTrainChecked);
    }
}

}  // namespace
