#include "network/NetworkFixture.h"
#include "ui/ContinuousPurchase.h"
#include "ui/EventTriggerEx.h"

namespace {

const char* kRepeat = "회 연속 구매하셨습니다.";

class HoldToBuy : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        cp = Manager<ContinuousPurchase>("ContinuousPurchase");
        ASSERT_NE(cp, nullptr);
        cp->isAllowedEasyPurchase = true;
        cp->SetInterval(0.25f);
    }
    ContinuousPurchase* cp = nullptr;
    int bought = 0;
};

TEST_F(HoldToBuy, HoldOfOnePointOneSecondsAtAQuarterBuysFourTimes) {
    cp->StartPurchase([this] { ++bought; });
    Wait(1.1);
    EXPECT_EQ(bought, 4);
    EXPECT_EQ(cp->continuousCount, 5);
    EXPECT_EQ(LastToast(), std::string("4") + kRepeat);
    cp->StopPurchase();
    EXPECT_EQ(bought, 4);  // a release after repetitions buys nothing more
    EXPECT_EQ(cp->continuousCount, 0);
    EXPECT_FALSE(cp->isPurchasing);
    Wait(1);
    EXPECT_EQ(bought, 4);
}

TEST_F(HoldToBuy, WithRepetitionOffAPressBuysOnceAtOnce) {
    cp->isAllowedEasyPurchase = false;
    cp->StartPurchase([this] { ++bought; });
    EXPECT_EQ(bought, 1);
    Wait(1);
    EXPECT_EQ(bought, 1);
    cp->StopPurchase();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(cp->continuousCount, 0);
}

// A tap shorter than one interval is still a purchase.
TEST_F(HoldToBuy, ATapBuysOnce) {
    cp->StartPurchase([this] { ++bought; });
    Wait(0.1);
    cp->StopPurchase();
    EXPECT_EQ(bought, 1);
    Wait(1);
    EXPECT_EQ(bought, 1);
}

TEST_F(HoldToBuy, ANewPressRestartsTheCount) {
    int other = 0;
    cp->StartPurchase([this] { ++bought; });
    Wait(0.6);  // two repetitions
    cp->StartPurchase([&other](int k) { other += k; }, 3);
    Wait(0.3);
    EXPECT_EQ(bought, 2);
    EXPECT_EQ(other, 3);
    EXPECT_EQ(LastToast(), std::string("1") + kRepeat);
    cp->StopPurchase();
}

TEST_F(HoldToBuy, HoldingTheTrainButtonBuysTrainsUntilTheBasesAreFull) {
    ClearLine(Line::Line1);
    SetMoney(0, 1000);
    SetPassengers(1, 1'000'000'000);
    Trains(Line::Line1)->StartPurchase();
    Wait(3);
    Trains(Line::Line1)->StopPurchase();
    EXPECT_EQ(D(Line::Line1).numOfTrain, 10);
    EXPECT_EQ(LastToast(), "차량기지에 보관할 수 있는 공간이 부족합니다.");
}

}  // namespace

namespace {

class HoldToBuyScroll : public HoldToBuy {
protected:
    void TearDown() override {
        EventTriggerEx::isScroll = false;
        HoldToBuy::TearDown();
    }
};

// A hold that turns into a scroll of the list buys nothing, then or on release.
TEST_F(HoldToBuyScroll, AHoldThatBecomesAScrollStopsWithoutBuying) {
    cp->StartPurchase([this] { ++bought; });
    Wait(0.3);
    EXPECT_EQ(bought, 1);
    EventTriggerEx::isScroll = true;
    Wait(1);
    EventTriggerEx::isScroll = false;
    Wait(1);
    cp->StopPurchase();
    EXPECT_EQ(bought, 1);
    // A short press that scrolled is no tap either.
    cp->StartPurchase([this] { ++bought; });
    EventTriggerEx::isScroll = true;
    cp->StopPurchase();
    EXPECT_EQ(bought, 1);
}

}  // namespace
