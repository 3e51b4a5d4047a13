// The records' constructors: the state of a new game.
#include <gtest/gtest.h>

#include "state/EntireData.h"
#include "state/GeneralData.h"

namespace {

TEST(GameStateRecords, ConstructorStateIsANewGame) {
    GeneralData g;
    EXPECT_EQ(g.myAssetData->numOfStations, 3);
    EXPECT_EQ(g.myAssetData->passengersLow, 1u);
    EXPECT_EQ(g.myAssetData->passengersLimitLow, 100u);
    EXPECT_EQ(g.myAssetData->moneyLow + g.myAssetData->moneyHigh, 0u);
    EXPECT_EQ(g.levelData->level, 1);
    EXPECT_EQ(g.settingData->soundVolume, 1.0f);
    EXPECT_EQ(g.rentData->quickRentCoolTime, 120);
    EXPECT_EQ(g.companyData->peaceValue, 20);
    EXPECT_EQ(g.companyData->averageSanitoryCondition, 20);
    EXPECT_EQ(g.companyData->peaceCoolTime, 5);
    EXPECT_EQ(g.companyData->sanitoryCoolTime, 5);
    EXPECT_EQ(g.companyData->reputationPercentage, 10);
    EXPECT_TRUE(g.playData->notTutorialPlayed);
    EXPECT_TRUE(g.playData->notBankTutorialPlayed);
    EXPECT_FALSE(g.playData->isConverted);
    EXPECT_EQ(g.playData->recentConnectedTime, DateTime{});
    EXPECT_EQ(g.settingData->easyPurchaseType, 1);
    // Arrays are made at their lengths with zero, false or null elements.
    EXPECT_EQ(*g.rentData->waitingRentNames, std::vector<NullableString>(5));
    EXPECT_EQ(g.rentData->numOfRented->size(), 7u);
    EXPECT_EQ(g.itemData->cardAmounts->size(), 5u);
    EXPECT_EQ(g.itemData->rareCardAmounts->size(), 6u);
    EXPECT_EQ(g.driverData->numOfDrivers->size(), 11u);
    EXPECT_EQ(*g.bankData->isRegisteredSpecial, std::vector<bool>(3));

    LineData l;
    EXPECT_EQ(*l.trainExpandStatus, std::vector<int32_t>(4));
    EXPECT_EQ(l.hasStation, std::nullopt);
    EXPECT_EQ(l.sectionExpanded, std::nullopt);

    // A save in the making refers to the live records, it does not copy them.
    GeneralData assembled(g.myAssetData, g.companyData, g.rentData, g.itemData, g.playData, g.eventData, g.bankData,
                          g.compensationData, g.driverData, g.settingData, g.levelData);
    EXPECT_EQ(assembled.rentData, g.rentData);
}

}  // namespace
