#include <gtest/gtest.h>

#include "economy/EconomyFixture.h"
#include "ui/UpdateDisplay.h"

namespace {

class ReputationTest : public EconomyFixture {
protected:
    void Start(int reputation, uint64_t passengers) {
        Build();
        company->companyData->reputationTotalValue = reputation;
        Assets().passengersLow = passengers;
        StartAll();
    }
};

TEST_F(ReputationTest, RevenuePercentageIsTruncatedAndCapped) {
    struct Case {
        int total, interval, step, percentage;
    };
    const Case cases[] = {
        {0, 100, 1, 100},      {500, 100, 1, 105},    {250, 100, 5, 112},  // 12.5 truncated
        {249, 10, 1, 124},                                                 // 24.9 truncated
        {20'000, 100, 1, 300}, {30'000, 100, 1, 300}, {19'999, 100, 1, 299},
        {-500, 100, 1, 100},  // a damaged total does not lower income
    };
    Build();
    StartAll();
    for (const auto& c : cases) {
        company->reputationInterval = c.interval;
        company->revenueMagnificationInterval = c.step;
        company->ReputationValue(c.total);
        EXPECT_EQ(company->revenueMagnification(), c.percentage) << c.total << "/" << c.interval;
    }
}

TEST_F(ReputationTest, MoneyPerTouchFollowsPassengersPercentageAndFactor) {
    Start(0, 9);
    EXPECT_EQ(TouchMoneyManager::touchMoneyLow, 9u);  // fewer than 10: the passengers themselves
    TouchEarning::passengerRandomFactor = 130;
    company->ReputationValue(20'000);
    EXPECT_EQ(TouchMoneyManager::touchMoneyLow, 9u);

    Assets().passengersLow = 10;
    TouchEarning::passengerRandomFactor = 100;
    company->ReputationValue(0);
    EXPECT_EQ(TouchMoneyManager::touchMoneyLow, 10u);

    Assets().passengersLow = 12345;
    TouchEarning::passengerRandomFactor = 77;
    company->ReputationValue(5000);  // 150 %: 18517 (.5 dropped), then 77 %: 14258 (.09 dropped)
    EXPECT_EQ(TouchMoneyManager::PassengersBaseLow, 18517u);
    EXPECT_EQ(TouchMoneyManager::touchMoneyLow, 14258u);
    EXPECT_EQ(info->touchMoneyText->text, "터치당 1만4258$");

    Assets().passengersLow = 0;  // a large count whose low part is small still computes
    Assets().passengersHigh = 2;
    TouchEarning::passengerRandomFactor = 100;
    company->RenewPassengerBase();
    EXPECT_EQ(TouchMoneyManager::touchMoneyHigh, 3u);
    EXPECT_EQ(TouchMoneyManager::touchMoneyLow, 0u);
}

TEST_F(ReputationTest, PanelShowsTheIncreasesAndTheTotal) {
    Start(0, 5);
    EXPECT_EQ(company->Additional_Touch->text, "수익 증가율: +0%\n시간형 수익 증가량: +0$\n터치형 수익 증가량: +0$");
    EXPECT_EQ(company->Total_Reputation->text, "0P");

    Assets().passengersLow = 1000;
    asset->SetTimeEarning(20'000, 0);
    TouchEarning::passengerRandomFactor = 100;
    company->ReputationValue(12'000);  // 220 %
    EXPECT_EQ(company->Additional_Touch->text,
              "수익 증가율: +120%\n시간형 수익 증가량: +2만4000$\n터치형 수익 증가량: +1,200$");
    EXPECT_EQ(company->Total_Reputation->text, "12,000P");

    company->ReputationValue(25'000);
    EXPECT_EQ(company->Additional_Touch->text.substr(0, std::string("수익 증가율: +200%").size()),
              "수익 증가율: +200%");
}

TEST_F(ReputationTest, PanelRefreshesWhileShown) {
    Build();
    auto* panel = Root().AddChild("ReputationPanel");
    panel->SetActive(false);
    company->reputationConditionUpdateDisplay = panel->AddComponent<UpdateDisplay>();
    order.push_back(company->reputationConditionUpdateDisplay);
    StartAll();
    panel->SetActive(true);
    company->companyData->reputationTotalValue = 1234;  // written behind the manager's back
    Wait(0.15);
    EXPECT_EQ(company->Total_Reputation->text, "1,234P");
}

}  // namespace
