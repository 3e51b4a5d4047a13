#include "network/ButtonColorManager.h"
#include "network/NetworkFixture.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace {

const char* kNoRoom = "차량기지에 보관할 수 있는 공간이 부족합니다.";
const char* kLackOfMoney = "돈이 부족합니다.\n터치를 통해 돈을 더 모아주세요!";
const char* kLackOfLimit = "감당할수 있는 승객을 초과했습니다.\n기관사를 고용해서 제한을 늘려주세요!";
const char* kMaximum = "구매 할 수있는 최대치입니다.";

class TrainPurchase : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        for (int i = 0; i < kLineCount; ++i) ClearLine(static_cast<Line>(i));
        SetPassengers(1, 1'000'000'000);
    }
};

TEST_F(TrainPurchase, NewLineRefusesItsFirstTrainForRoomUntilItHasABase) {
    SetMoney(0, 1000);
    size_t mark = Mark();
    Trains(Line::Line2)->PurchaseTrain();
    EXPECT_EQ(ToastsSince(mark), std::vector<std::string>{kNoRoom});
    EXPECT_EQ(D(Line::Line2).numOfTrain, 0);
    EXPECT_EQ(Money().Compare(LargeVariable(0, 1000)), 0);

    // A base needs the line open first.
    Trains(Line::Line2)->PurchaseVehicleBase(false);
    EXPECT_EQ(LastToast(), "해당노선 확장권을 먼저 구입하여 주십시오.");
    OpenSections(Line::Line2, {0});
    Trains(Line::Line2)->PurchaseVehicleBase(false);
    EXPECT_EQ(LastToast(), "2호선 차량기지를 구입하셨습니다.");
    EXPECT_EQ(D(Line::Line2).limitTrain, 10);
    for (int i = 0; i < 10; ++i) Trains(Line::Line2)->PurchaseTrain();
    EXPECT_EQ(D(Line::Line2).numOfTrain, 10);
    Trains(Line::Line2)->PurchaseTrain();
    EXPECT_EQ(LastToast(), kNoRoom);
    EXPECT_EQ(D(Line::Line2).numOfTrain, 10);
}

TEST_F(TrainPurchase, LineOneEleventhTrainAndExpansionWithoutBase) {
    SetMoney(0, 1000);
    for (int i = 0; i < 10; ++i) Trains(Line::Line1)->PurchaseTrain();
    ASSERT_EQ(D(Line::Line1).numOfTrain, 10);
    Trains(Line::Line1)->PurchaseTrain();
    EXPECT_EQ(LastToast(), kNoRoom);
    EXPECT_EQ(D(Line::Line1).numOfTrain, 10);
    Trains(Line::Line1)->PurchaseVehicleBase(true);
    EXPECT_EQ(LastToast(), "확장할 수 있는 차량기지가 없습니다.");
    EXPECT_EQ(D(Line::Line1).numOfBaseEx, 0);
    EXPECT_EQ(D(Line::Line1).limitTrain, 10);
}

TEST_F(TrainPurchase, SeventhExpansionWithTwoBasesIsTheMaximum) {
    SetMoney(0, 1000);
    OpenSections(Line::Line1, {1});
    auto* t = Trains(Line::Line1);
    t->PurchaseVehicleBase(false);
    t->PurchaseVehicleBase(false);
    for (int i = 0; i < 6; ++i) t->PurchaseVehicleBase(true);
    EXPECT_EQ(LastToast(), "1호선 차량기지를 확장하셨습니다.");
    LargeVariable before = Money();
    t->PurchaseVehicleBase(true);
    EXPECT_EQ(LastToast(), kMaximum);
    EXPECT_EQ(Money().Compare(before), 0);
    const LineData& d = D(Line::Line1);
    EXPECT_EQ(d.numOfBase, 2);
    EXPECT_EQ(d.numOfBaseEx, 6);
    EXPECT_EQ(d.limitTrain, 10 + 2 * 10 + 6 * 5);
    // Bases stop at 20: line 1 then holds 10 + 200 + 300 trains once fully expanded.
    for (int i = 0; i < 25; ++i) t->PurchaseVehicleBase(false);
    EXPECT_EQ(d.numOfBase, 20);
    EXPECT_EQ(LastToast(), kMaximum);
}

TEST_F(TrainPurchase, BasePricesGrowPerPurchase) {
    OpenSections(Line::Line3, {0});
    const PriceData& p = P(Line::Line3);
    auto amount = [&](std::uint64_t v) { return p.TableAmount(v); };
    LargeVariable first = amount(p.GetVehicleBasePrice(0));
    LargeVariable second = amount(p.GetVehicleBasePrice(1));
    SetMoney(0, 0);
    MyAsset::instance->Money(first + second);
    Trains(Line::Line3)->PurchaseVehicleBase(false);
    Trains(Line::Line3)->PurchaseVehicleBase(false);
    EXPECT_EQ(D(Line::Line3).numOfBase, 2);
    EXPECT_EQ(Money().Compare(LargeVariable::zero), 0);
    Trains(Line::Line3)->PurchaseVehicleBase(false);
    EXPECT_EQ(LastToast(), kLackOfMoney);
    EXPECT_EQ(D(Line::Line3).numOfBase, 2);
}

TEST_F(TrainPurchase, EachTrainBringsWhatItsPriceLineAnnounced) {
    const PriceData& p = P(Line::Line1);
    SetPassengers(1, 1'000'000);
    SetMoney(0, 10);
    auto* t = Trains(Line::Line1);
    t->PurchaseTrain();
    EXPECT_EQ(MyAsset::instance->PassengersLow(), 1 + p.TrainPassenger());
    t->PurchaseTrain();
    EXPECT_EQ(MyAsset::instance->PassengersLow(), 1 + 2 * p.TrainPassenger() + p.TrainPassengerAdd());
    EXPECT_EQ((*D(Line::Line1).trainExpandStatus)[0], 2);

    // The third train's price counts the 2P + D passengers already running.
    LargeVariable third = p.GetTrainPrice(2);
    const auto& f = p.TrainPriceFactors();
    volatile float t3 = 3.0f;
    const float m = f[1] * t3 + f[0] * t3 * t3 + f[2];
    const float base = static_cast<float>(p.UTotalTouch() + 2 * p.TrainPassenger() + p.TrainPassengerAdd());
    EXPECT_EQ(third.lowUnit, static_cast<std::uint64_t>(base * m));
    LargeVariable before = Money();
    t->PurchaseTrain();
    EXPECT_EQ((before - Money()).Compare(third), 0);
}

TEST_F(TrainPurchase, RefusalsChangeNothing) {
    auto* t = Trains(Line::Line1);
    // Not enough money.
    SetMoney(0);
    t->PurchaseTrain();
    EXPECT_EQ(LastToast(), kLackOfMoney);
    EXPECT_EQ(D(Line::Line1).numOfTrain, 0);
    // The passengers would pass the limit: refused before any money is taken.
    SetMoney(0, 5);
    SetPassengers(100, 100);
    t->PurchaseTrain();
    EXPECT_EQ(LastToast(), kLackOfLimit);
    EXPECT_EQ(D(Line::Line1).numOfTrain, 0);
    EXPECT_EQ(Money().Compare(LargeVariable(0, 5)), 0);
    EXPECT_EQ(MyAsset::instance->PassengersLow(), 100u);
}

TEST_F(TrainPurchase, PanelTexts) {
    auto* t = Trains(Line::Line1);
    engine::GameObject* holder = Root().AddChild("TextHolder");
    auto* price = holder->AddChild("Price")->AddComponent<engine::Text>();
    auto* passengers = holder->AddChild("Passengers")->AddComponent<engine::Text>();
    auto* status = holder->AddChild("Status")->AddComponent<engine::Text>();
    auto* basePrice = holder->AddChild("BasePrice")->AddComponent<engine::Text>();
    t->trainPrice_text = price;
    t->trainPassenger_text = passengers;
    t->trainStatus_text = status;
    t->basePrice_text = basePrice;
    t->CheckTrain();
    t->UpdateTrainStatusText();
    t->CheckVehicleBase();
    EXPECT_EQ(price->text, "가격: 75$");
    EXPECT_EQ(passengers->text, "승객 수 +50명");
    EXPECT_EQ(status->text, "1호선: 0/10개");
    EXPECT_EQ(basePrice->text, "가격: 1만5000$");
}

TEST_F(TrainPurchase, ButtonColoursFollowMoneyRoomAndLimit) {
    auto* colours = L(Line::Line1)->purchaseTrain->buttonColorManager;
    ASSERT_NE(colours, nullptr);
    engine::GameObject* holder = Root().AddChild("Buttons");
    auto* train = holder->AddChild("Train")->AddComponent<engine::Image>();
    auto* base = holder->AddChild("Base")->AddComponent<engine::Image>();
    colours->buyTrainImg = train;
    colours->vehicleBaseImg = base;
    // The row's line under the name says why the button is grey, and is its hint otherwise.
    auto* reason = holder->AddChild("Reason")->AddComponent<engine::Text>();
    reason->text = "길게 누르면 연속 구매";
    colours->buyTrainReasonText = reason;
    const engine::Color grey = engine::Color::Gray();
    SetMoney(74);
    colours->SetTrainColor();
    EXPECT_EQ(train->color, grey);
    EXPECT_EQ(reason->text, "<color=#E35D4F>1$ 더 필요해요</color>");
    SetMoney(75);
    colours->SetTrainColor();
    EXPECT_EQ(train->color, colours->lineColor);
    EXPECT_EQ(reason->text, "길게 누르면 연속 구매");
    SetPassengers(60, 100);  // 60 + 50 passes the limit
    colours->SetTrainColor();
    EXPECT_EQ(train->color, grey);
    EXPECT_EQ(reason->text, "<color=#E35D4F>승객 한도 초과: 기관사 고용</color>");
    SetPassengers(1, 100);
    D(Line::Line1).numOfTrain = D(Line::Line1).limitTrain;
    colours->SetTrainColor();
    EXPECT_EQ(reason->text, "<color=#E35D4F>차량기지가 가득 찼어요</color>");
    D(Line::Line1).numOfTrain = 0;
    // A closed line's base is grey even with the money; an open one takes the line colour.
    SetMoney(0, 1);
    colours->SetVehicleBaseColor();
    EXPECT_EQ(base->color, grey);
    OpenSections(Line::Line1, {1});
    colours->SetVehicleBaseColor();
    EXPECT_EQ(base->color, colours->lineColor);
}

TEST_F(TrainPurchase, EnoughMoneyForTablePricesByUnit) {
    auto* small = L(Line::Line1)->purchaseTrain->buttonColorManager;
    ButtonColorManager* large = nullptr;
    for (int i = 0; i < kLineCount && !large; ++i)
        if (P(static_cast<Line>(i)).IsLargeUnit()) large = L(static_cast<Line>(i))->purchaseTrain->buttonColorManager;
    ASSERT_NE(large, nullptr) << "some later line prices in units of 10^16";
    SetMoney(500, 0);
    EXPECT_TRUE(small->IsEnoughMoney(500));
    EXPECT_FALSE(small->IsEnoughMoney(501));
    SetMoney(0, 1);  // any high part covers a plain price
    EXPECT_TRUE(small->IsEnoughMoney(999'999'999'999'999ULL));
    EXPECT_TRUE(large->IsEnoughMoney(1));
    EXPECT_FALSE(large->IsEnoughMoney(2));
}

}  // namespace
