#include "rent/RentFixture.h"

namespace {

class Tenants : public RentFixture {};

TEST_F(Tenants, AFullListStopsArrivalsButTheTimerKeepsRunning) {
    Waiting({{"ICU", 3500}, {"ICU", 3500}, {"ICU", 3500}, {"ICU", 3500}, {"ICU", 3500}});
    size_t mark = Mark();
    Wait(600);
    EXPECT_EQ(Arrivals(mark), 0);
    EXPECT_EQ(R().checkEmpty, 5);
    // A free slot is taken by the next arrival, at most 270 s later.
    accept->OpenAcceptCheck(4);
    accept->PressKey_Check(2);
    EXPECT_EQ(R().checkEmpty, 4);
    mark = Mark();
    Wait(271);
    EXPECT_EQ(Arrivals(mark), 1);
    EXPECT_FALSE(Slot(4).empty());
    EXPECT_EQ(R().checkEmpty, 5);
}

TEST_F(Tenants, ArrivalsComeEvery150To270Seconds) {
    size_t mark = Mark();
    Wait(149);
    EXPECT_EQ(Arrivals(mark), 0);
    Wait(121);
    EXPECT_EQ(Arrivals(mark), 1);
    EXPECT_EQ(R().checkEmpty, 1);
    // 810 s in all: at one arrival every 150 to 270 s, three to five (the draws are shared with
    // every other clock of the game, so which of them is not fixed).
    Wait(540);
    EXPECT_GE(Arrivals(mark), 3);
    EXPECT_LE(Arrivals(mark), 5);
}

TEST_F(Tenants, RejectingSlot1OfThreeClosesTheGapAndTheNextArrivalLandsInSlot2) {
    Waiting({{"레이저", 10000}, {"ICU", 3500}, {"작은톱", 3000}});
    Call("MenuActiver.OpenMenu(9)");
    Call("button_Rent.PressKey(2)");
    Call("AcceptRent_Controller.OpenAcceptCheck(1)");
    EXPECT_EQ(Text("AcceptRent_Controller.CheckAccept_Menu"), "active");
    EXPECT_EQ(Text("AcceptRent_Controller.Check_Name"), "가게이름: ICU");
    // The fee is costMultiple (600 in data/rent.json) seconds of the shop's income.
    EXPECT_EQ(Text("AcceptRent_Controller.Check_Price"), "중계 비용: 210만$");
    Call("AcceptRent_Controller.PressKey_Check(2)");
    EXPECT_EQ(Text("AcceptRent_Controller.CheckAccept_Menu"), "inactive");
    EXPECT_EQ(Slot(0), "레이저");
    EXPECT_EQ(Slot(1), "작은톱");
    EXPECT_EQ(Slot(2), "");
    EXPECT_EQ(Text("AcceptRent_Controller.nameTexts[1]"), "가게이름: 작은톱");
    EXPECT_EQ(Text("AcceptRent_Controller.nameTexts[2]"), "");
    EXPECT_EQ(Text("AcceptRent_Controller.emptyObjs[2]"), "active");
    EXPECT_EQ(R().checkEmpty, 2);
    const size_t mark = Mark();
    Wait(270);
    EXPECT_GE(Arrivals(mark), 1);
    EXPECT_FALSE(Slot(2).empty());
    // Closing the dialog (3) changes nothing.
    accept->OpenAcceptCheck(0);
    accept->PressKey_Check(3);
    EXPECT_EQ(Slot(0), "레이저");
}

TEST_F(Tenants, QuickRentReplacesTheWaitingListAndCoolsDownForTwoMinutesAcrossARestart) {
    Waiting({{"x", 1}, {"y", 2}, {"z", 3}});
    Wait(1.5);  // the first start's cool-down tick makes the button ready
    ASSERT_FALSE(accept->QuickRentCoolingDown());
    Call("AcceptRent_Controller.QuickRent()");
    EXPECT_EQ(LastToast(), "입점 신청을 받았습니다.");
    EXPECT_TRUE(accept->QuickRentCoolingDown());
    EXPECT_FALSE(accept->quickRentButton->enabled);
    EXPECT_EQ(accept->quickRentButton->gameObject->GetComponent<engine::Image>()->color, accept->Gray);
    Wait(0.7);
    EXPECT_EQ(R().checkEmpty, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(AcceptRent_Controller::StoreOf(Slot(i)), -1) << i;
        EXPECT_EQ(accept->acceptButtons[static_cast<size_t>(i)]->enabled, true);
    }
    // A second press while cooling down does nothing.
    accept->QuickRent();
    EXPECT_TRUE(Logged("quick rent pressed while it cools down"));
    Wait(0.4);
    EXPECT_EQ(Text("AcceptRent_Controller.cooltime_text"), "119초");
    Wait(59);
    EXPECT_EQ(R().quickRentCoolTime, 60);
    Restart();
    EXPECT_TRUE(accept->QuickRentCoolingDown());
    EXPECT_FALSE(accept->quickRentButton->enabled);
    Wait(60.5);
    EXPECT_EQ(R().quickRentCoolTime, 0);
    EXPECT_TRUE(accept->QuickRentCoolingDown());
    Wait(1);
    EXPECT_EQ(R().quickRentCoolTime, 120);
    EXPECT_FALSE(accept->QuickRentCoolingDown());
    EXPECT_TRUE(accept->quickRentButton->enabled);
    EXPECT_EQ(Text("AcceptRent_Controller.cooltime_text"), "120초");
}

TEST_F(Tenants, AcceptedShopsRaiseTheirKindsOffersAndPayTheirFeeInCostMultipleSeconds) {
    R().numOfRented = MakeArray<int32_t>(7);
    (*R().numOfRented)[0] = 1;
    accept->Cal_Price();
    // data/rent.json: 500 + 20 for the one accepted; the unrented kind keeps its base 200.
    EXPECT_EQ(accept->price_Store[0], 520u);
    EXPECT_EQ(accept->price_Store[4], 200u);
    Waiting({{"레이저", 520}});
    accept->OpenAcceptCheck(0);
    EXPECT_EQ(accept->price, 600u * 520u);
    EXPECT_EQ(accept->check_timemoney, 520u);
}

TEST_F(Tenants, AcceptancePaysTheFeeGainsTheIncomeCountsTheKindAndSaves) {
    SetStations(10);
    R().rentSpaceAmount = 2;
    Waiting({{"CS25개", 4000}, {"ICU", 3500}});
    SetMoney(accept->costMultiple * 4000 + 5);
    const std::uint64_t income = MyAsset::instance->TimePerEarningLow();
    Call("AcceptRent_Controller.OpenAcceptCheck(0)");
    Call("AcceptRent_Controller.PressKey_Check(1)");
    EXPECT_EQ(Money().Compare(LargeVariable(5, 0)), 0);
    EXPECT_EQ(MyAsset::instance->TimePerEarningLow(), income + 4000);
    EXPECT_EQ(R().totalAccepted, 1);
    EXPECT_EQ((*R().numOfRented)[4], 1);
    EXPECT_EQ(Slot(0), "ICU");
    EXPECT_EQ(R().checkEmpty, 1);
    // Saved at once: a start from the files finds it.
    Boot();
    Find();
    EXPECT_EQ(R().totalAccepted, 1);
    EXPECT_EQ(Slot(0), "ICU");

    // Short of money: held back, the application stays.
    SetMoney(100);
    accept->OpenAcceptCheck(0);
    accept->PressKey_Check(1);
    EXPECT_EQ(LastToast(), "돈이 부족하여 보류처리가 되었습니다.");
    EXPECT_EQ(Slot(0), "ICU");
}

TEST_F(Tenants, AcceptanceAtTheSpaceLimitIsRefusedHoweverRich) {
    R().rentSpaceAmount = 1;
    R().totalAccepted = 1;
    Waiting({{"ICU", 3500}});
    SetMoney(0, 1000);
    const LargeVariable before = Money();
    accept->OpenAcceptCheck(0);
    accept->PressKey_Check(1);
    EXPECT_EQ(LastToast(), "임대시설이 부족하여 보류처리가 되었습니다.");
    EXPECT_EQ(Money().Compare(before), 0);
    EXPECT_EQ(R().totalAccepted, 1);
    EXPECT_EQ(Slot(0), "ICU");
}

// The list says before any application is opened that shops need free rent space, and where
// to buy it; with space free it counts it.
TEST_F(Tenants, TheListSaysWhenNoRentSpaceIsFree) {
    R().rentSpaceAmount = 0;
    Waiting({{"ICU", 3500}});
    Call("MenuActiver.OpenMenu(9)");
    Call("button_Rent.PressKey(2)");
    EXPECT_NE(Text("AcceptRent_Controller.spaceHintText").find("빈 임대공간이 없어"), std::string::npos);
    EXPECT_NE(Text("AcceptRent_Controller.spaceHintText").find("임대공간 버튼"), std::string::npos);
    R().rentSpaceAmount = 3;
    R().totalAccepted = 1;
    Call("button_Rent.PressKey(2)");
    EXPECT_NE(Text("AcceptRent_Controller.spaceHintText").find("빈 임대공간: 2개"), std::string::npos);
}

TEST_F(Tenants, EmptySlotsAndReplacedOffersCannotBeAccepted) {
    R().rentSpaceAmount = 5;
    SetMoney(0, 1000);
    const LargeVariable before = Money();
    accept->OpenAcceptCheck(3);  // nothing waits there
    accept->OpenAcceptCheck(7);  // no such slot
    EXPECT_EQ(Text("AcceptRent_Controller.CheckAccept_Menu"), "inactive");
    accept->PressKey_Check(2);  // a reject with no application must not count one too few
    EXPECT_EQ(R().checkEmpty, 0);
    // The offer in the open dialog was replaced by a quick rent: accepting takes nothing.
    Waiting({{"ICU", 3500}});
    accept->OpenAcceptCheck(0);
    (*R().waitingRentTimeMoney)[0] = 10000;
    (*R().waitingRentNames)[0] = "레이저";
    accept->PressKey_Check(1);
    EXPECT_EQ(Money().Compare(before), 0);
    EXPECT_EQ(R().totalAccepted, 0);
}

// The dialog's keys act only while it shows, and only on the application it shows: after a
// reject the next offer (of the same income) moves into the slot and must not be taken unseen.
TEST_F(Tenants, TheDialogKeysActOnlyOnTheShownApplication) {
    R().rentSpaceAmount = 5;
    SetMoney(0, 1000);
    Waiting({{"ICU", 3500}, {"CS25개", 3500}, {"작은톱", 3000}});
    accept->OpenAcceptCheck(0);
    accept->PressKey_Check(2);
    EXPECT_EQ(Slot(0), "CS25개");
    for (int key : {1, 2, 3}) accept->PressKey_Check(key);  // hidden: nothing happens
    EXPECT_EQ(R().totalAccepted, 0);
    EXPECT_EQ(Slot(0), "CS25개");
    EXPECT_EQ(R().checkEmpty, 2);

    // Open, and the slot's offer is replaced by another shop of the same income.
    accept->OpenAcceptCheck(0);
    (*R().waitingRentNames)[0] = "ICU";
    accept->PressKey_Check(1);
    EXPECT_EQ(R().totalAccepted, 0);
    accept->OpenAcceptCheck(0);
    (*R().waitingRentNames)[0] = "CS25개";
    accept->PressKey_Check(2);
    EXPECT_EQ(Slot(0), "CS25개") << "a reject leaves an offer it did not show";
    accept->OpenAcceptCheck(0);
    accept->PressKey_Check(1);
    EXPECT_EQ(R().totalAccepted, 1);
    EXPECT_EQ((*R().numOfRented)[4], 1);
    EXPECT_EQ(Slot(0), "작은톱");
}

TEST_F(Tenants, ADamagedListIsRepairedAtLoad) {
    R().waitingRentNames = std::vector<NullableString>{"ICU", std::nullopt, "레이저", "", "작은톱", "CS25개", "ICU"};
    R().waitingRentTypes =
        std::vector<NullableString>{"편의점", std::nullopt, "화장품", "", "편의점", "편의점", "편의점"};
    R().waitingRentTimeMoney = std::vector<std::uint64_t>{1, 0, 2, 0, 3, 4, 5};
    R().checkEmpty = 9;
    R().quickRentCoolTime = 5000;
    R().numOfRented = std::nullopt;
    Restart();
    ASSERT_EQ(R().waitingRentNames->size(), 5u);
    EXPECT_EQ(Slot(0), "ICU");
    EXPECT_EQ(Slot(1), "레이저");
    EXPECT_EQ(Slot(2), "작은톱");
    EXPECT_EQ(Slot(3), "");
    EXPECT_EQ(accept->SlotTimeMoney(2), 3u);
    EXPECT_EQ(R().checkEmpty, 3);
    EXPECT_EQ(R().quickRentCoolTime, 120);
    EXPECT_FALSE(accept->QuickRentCoolingDown());
    ASSERT_TRUE(R().numOfRented);
    EXPECT_EQ(R().numOfRented->size(), 7u);
    EXPECT_TRUE(Logged("waitingRentNames has 7 entries"));
    EXPECT_TRUE(Logged("quick-rent cool-down 5000 s"));
}

}  // namespace
