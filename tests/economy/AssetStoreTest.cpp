#include <gtest/gtest.h>

#include "economy/EconomyFixture.h"

namespace {

class AssetStoreTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        Build();
        StartAll();
    }
    void SetMoney(uint64_t low, uint64_t high) {
        Assets().moneyLow = low;
        Assets().moneyHigh = high;
    }
};

TEST_F(AssetStoreTest, SubtractionIsRefusedWhenMoneyIsShortAndChangesNothing) {
    SetMoney(5, 0);
    EXPECT_FALSE(calc->ArithmeticOperation(6, 0, false));
    EXPECT_EQ(Money().lowUnit, 5u);
    EXPECT_TRUE(calc->ArithmeticOperation(5, 0, false));
    EXPECT_EQ(Money().lowUnit, 0u);
    EXPECT_EQ(Money().highUnit, 0u);

    SetMoney(1'000'000'000'000'000ULL, 2);  // borrow across the parts
    EXPECT_TRUE(calc->ArithmeticOperation(LargeVariable(3'000'000'000'000'000ULL, 0), false));
    EXPECT_EQ(Money().lowUnit, 8'000'000'000'000'000ULL);
    EXPECT_EQ(Money().highUnit, 1u);

    // An addend of 10^19 in its low part is refused, the rest is added.
    EXPECT_FALSE(calc->ArithmeticOperation(10'000'000'000'000'000'000ULL, 0, true));
    EXPECT_TRUE(calc->ArithmeticOperation(2'000'000'000'000'000ULL, 3, true));
    EXPECT_EQ(Money().lowUnit, 0u);
    EXPECT_EQ(Money().highUnit, 5u);
    EXPECT_EQ(info->moneyText->text, "돈: 5경$");
}

TEST_F(AssetStoreTest, ForceSubtractNeverGoesBelowZero) {
    SetMoney(5, 0);
    calc->ForceSubtract(9, 0);
    EXPECT_EQ(Money().lowUnit, 0u);
    EXPECT_EQ(Money().highUnit, 0u);
    SetMoney(5, 1);
    calc->ForceSubtract(6, 0);
    EXPECT_EQ(Money().lowUnit, 9'999'999'999'999'999ULL);
    EXPECT_EQ(Money().highUnit, 0u);
}

TEST_F(AssetStoreTest, PercentagesAndAffordability) {
    SetMoney(12345, 0);
    calc->PercentOperation(uint64_t{5});
    EXPECT_EQ(Money().lowUnit, 617u);  // 617.25, fraction dropped
    SetMoney(1000, 0);
    calc->PercentOperation(0.5f);
    EXPECT_EQ(Money().lowUnit, 500u);
    EXPECT_TRUE(calc->CheckPuchasable(500, 0));
    EXPECT_FALSE(calc->CheckPuchasable(501, 0));
    EXPECT_FALSE(calc->CheckPuchasable(0, 1));
}

TEST_F(AssetStoreTest, PropertyWritesAreGuarded) {
    SetMoney(7, 0);
    asset->MoneyLow(17'000'000'000'000'000'000ULL);  // what a wrapped subtraction would write
    EXPECT_EQ(Assets().moneyLow, 7u);
    asset->MoneyLow(16'999'999'999'999'999'999ULL);
    EXPECT_EQ(Assets().moneyLow, 16'999'999'999'999'999'999ULL);
    asset->MoneyHigh(~0ULL);
    EXPECT_EQ(Assets().moneyHigh, 0u);

    asset->PassengersLow(0);
    EXPECT_EQ(Assets().passengersLow, 1u);
    asset->PassengersLimitLow(50);
    EXPECT_EQ(Assets().passengersLimitLow, 100u);
    asset->PassengersLimitLow(101);
    EXPECT_EQ(Assets().passengersLimitLow, 101u);
    asset->NumOfStations(2);
    EXPECT_EQ(asset->NumOfStations(), 3);
    asset->NumOfStations(4);
    EXPECT_EQ(asset->NumOfStations(), 4);
    // The guards look at the one part written: a high part does not spare the low part.
    Assets().passengersHigh = 1;
    asset->PassengersLow(0);
    EXPECT_EQ(Assets().passengersLow, 1u);
}

TEST_F(AssetStoreTest, IncomePerSecondOperations) {
    EXPECT_TRUE(asset->TimeEarningOperator(1000, 0, true));
    EXPECT_FALSE(asset->TimeEarningOperator(1001, 0, false));
    EXPECT_EQ(asset->TimePerEarningLow(), 1000u);
    EXPECT_EQ(info->showTimePerMoneyText->text, "초당 1,000$");
    asset->SetTimeEarning(25'000'000'000'000'000ULL, 1);  // normalised before it is stored
    EXPECT_EQ(asset->TimePerEarningLow(), 5'000'000'000'000'000ULL);
    EXPECT_EQ(asset->TimePerEarningHigh(), 3u);

    asset->SetTimeEarning(1000, 0);
    Assets().passengersLow = 7;
    uint64_t low = 0, high = 0;
    asset->GetTotalRevenue(low, high);
    EXPECT_EQ(low, 157u);
    EXPECT_EQ(high, 0u);
}

TEST_F(AssetStoreTest, PassengersAndTheirLimit) {
    Assets().passengersLow = 90;
    EXPECT_TRUE(TouchMoneyManager::CheckLimitValid(10, 0));
    EXPECT_FALSE(TouchMoneyManager::CheckLimitValid(11, 0));

    TouchMoneyManager::ArithmeticOperation(100, 0, false);  // more than there are: ignored
    EXPECT_EQ(Assets().passengersLow, 90u);
    TouchMoneyManager::ArithmeticOperation(20, 0, true);
    EXPECT_EQ(Assets().passengersLow, 110u);
    EXPECT_FALSE(TouchMoneyManager::CheckLimitValid(0, 0));  // already above the limit

    TouchMoneyManager::AddPassengerLimit(9'999'999'999'999'950ULL, 0);
    EXPECT_EQ(Assets().passengersLimitLow, 50u);
    EXPECT_EQ(Assets().passengersLimitHigh, 1u);
    EXPECT_EQ(info->passengerText->text, "승객 수: 110명 / 1경50명");
}

TEST_F(AssetStoreTest, RandomisedBaseTimesAMagnitude) {
    TouchMoneyManager::passengersRandomLow = 4'000'000'000'000'000ULL;
    TouchMoneyManager::passengersRandomHigh = 1;
    uint64_t low = 0, high = 0;
    TouchMoneyManager::Multiply(3, low, high);
    EXPECT_EQ(low, 2'000'000'000'000'000ULL);
    EXPECT_EQ(high, 4u);
}

TEST_F(AssetStoreTest, StartNormalisesThePassengers) {
    Assets().passengersLow = 20'000'000'000'000'003ULL;
    Assets().passengersHigh = 0;
    touchMoney->Start();
    EXPECT_EQ(Assets().passengersLow, 3u);
    EXPECT_EQ(Assets().passengersHigh, 2u);
}

}  // namespace
