#include "economy/AmountText.h"
#include "network/ExpandTrain.h"
#include "network/NetworkFixture.h"
#include "platform/AudioSource.h"
#include "platform/InputField.h"

namespace {

class ExpandTrains : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        ClearLine(Line::Line1);
        D(Line::Line1).numOfTrain = 7;
        (*D(Line::Line1).trainExpandStatus)[0] = 7;
        SetPassengers(100, 1'000'000'000);
        SetMoney(P(Line::Line1).TrainExpandPrice() * 100);
        et = L(Line::Line1)->expandTrain;
        et->purchaseSound = Root().AddChild("Sound")->AddComponent<engine::AudioSource>();
        et->purchaseSound->clip = "purchase.wav";
        backend.sounds.clear();
    }
    std::vector<int> Status() { return *D(Line::Line1).trainExpandStatus; }
    void Type(const std::string& text) { et->expandAmountInputField->Submit(text); }
    std::uint64_t Passengers() { return MyAsset::instance->myAssetData->passengersLow; }

    ExpandTrain* et = nullptr;
};

// 4 -> 10 on 7 trains: three steps each, 21 steps paid and carried.
TEST_F(ExpandTrains, FourToTenOnSevenTrains) {
    const auto& p = P(Line::Line1);
    LargeVariable money = Money();
    Call("ExpandTrain[0].SetUpgradeType(2)");
    EXPECT_EQ(Query("ExpandTrain[0].lengthText"), "4량 ▶▶ 10량 (7개 확장 가능)");
    EXPECT_EQ(Query("ExpandTrain[0].CheckMenu"), "active");
    Type("7");
    EXPECT_EQ(et->TotalPrice(), 21 * p.TrainExpandPrice());
    size_t mark = Mark();
    Call("LineManager.ExpandTrainConfirm()");
    EXPECT_EQ(Status(), (std::vector<int>{0, 0, 0, 7}));
    EXPECT_EQ(L(Line::Line1)->GetTrainExpandAmount(), 21);
    EXPECT_EQ(Passengers(), 100 + 21 * p.TrainExapndPassenger());
    EXPECT_EQ(Money().Compare(money - p.TableAmount(21 * p.TrainExpandPrice())), 0);
    EXPECT_EQ(ToastsSince(mark), std::vector<std::string>{"차량 7대를 확장하였습니다."});
    EXPECT_EQ(backend.sounds.size(), 1u);
    EXPECT_EQ(Query("ExpandTrain[0].CheckMenu"), "inactive");
    EXPECT_EQ(Query("ExpandTrain[0].expandAmountInputField"), "0");
    EXPECT_EQ(Query("ExpandTrain[0].passengerText"), "승객 수+ 0명");
    EXPECT_EQ(Query("ExpandTrain[0].trainExpandStatusText"),
              "4량(칸): 0개\n6량(칸): 0개\n8량(칸): 0개\n10량(칸): 7개\n");
}

// What is typed in the count field: a non-integer changes nothing, negative is 0, too many is
// every train of the from-length.
TEST_F(ExpandTrains, TypedCounts) {
    Call("ExpandTrain[0].SetUpgradeType(0)");
    struct Case {
        const char* typed;
        int count;
    };
    for (Case c : {Case{"3", 3}, Case{"abc", 3}, Case{"2.5", 3}, Case{"", 3}, Case{"-5", 0}, Case{"99", 7},
                   Case{"99999999999999999999", 7}, Case{" 4 ", 4}}) {
        Type(c.typed);
        EXPECT_EQ(et->ExpandAmount(), c.count) << c.typed;
        EXPECT_EQ(Query("ExpandTrain[0].expandAmountInputField"), std::to_string(c.count)) << c.typed;
    }
    Call("LineManager.ExpandTrainAmountAll()");
    EXPECT_EQ(et->ExpandAmount(), 7);
    EXPECT_EQ(Query("ExpandTrain[0].priceText"),
              "가격: " + AmountText::Of(P(Line::Line1).TableAmount(7 * P(Line::Line1).TrainExpandPrice()), true) + "$");
}

// A count of 0 goes through at no cost; a cancelled count is gone when the dialog reopens.
TEST_F(ExpandTrains, ZeroCountAndCancel) {
    LargeVariable money = Money();
    Call("ExpandTrain[0].SetUpgradeType(0)");
    Type("0");
    EXPECT_EQ(Query("ExpandTrain[0].priceText"), "가격: 0$");
    EXPECT_EQ(Query("ExpandTrain[0].passengerText"), "승객 수 +0명");
    size_t mark = Mark();
    Call("LineManager.ExpandTrainConfirm()");
    EXPECT_EQ(ToastsSince(mark), std::vector<std::string>{"차량 0대를 확장하였습니다."});
    EXPECT_TRUE(backend.sounds.empty());
    EXPECT_EQ(Status(), (std::vector<int>{7, 0, 0, 0}));
    EXPECT_EQ(Passengers(), 100u);

    Call("ExpandTrain[0].SetUpgradeType(0)");
    Type("5");
    Call("LineManager.ExpandTrainCancel()");
    Call("ExpandTrain[0].SetUpgradeType(0)");
    Call("LineManager.ExpandTrainConfirm()");
    EXPECT_EQ(Status(), (std::vector<int>{7, 0, 0, 0}));
    EXPECT_EQ(Money().Compare(money), 0);
    Call("LineManager.ExpandTrainConfirm()");  // routed nowhere now
}

// The passenger limit and the money are checked in that order; a refusal changes nothing.
TEST_F(ExpandTrains, LimitThenMoney) {
    const auto& p = P(Line::Line1);
    SetPassengers(100, 100 + 2 * p.TrainExapndPassenger() - 1);
    Call("ExpandTrain[0].SetUpgradeType(0)");
    Type("2");
    size_t mark = Mark();
    Call("LineManager.ExpandTrainConfirm()");
    SetPassengers(100, 100 + 2 * p.TrainExapndPassenger());
    SetMoney(2 * p.TrainExpandPrice() - 1);
    Call("ExpandTrain[0].SetUpgradeType(0)");
    Type("2");
    Call("LineManager.ExpandTrainConfirm()");
    EXPECT_EQ(ToastsSince(mark),
              (std::vector<std::string>{"감당할수 있는 승객을 초과했습니다.\n기관사를 고용해서 제한을 늘려주세요!",
                                        "돈이 부족합니다.\n터치를 통해 돈을 더 모아주세요!"}));
    EXPECT_EQ(Status(), (std::vector<int>{7, 0, 0, 0}));
    EXPECT_EQ(Passengers(), 100u);

    // Trains that changed length since the count was chosen are not lengthened twice.
    SetMoney(p.TrainExpandPrice() * 100);
    Call("ExpandTrain[0].SetUpgradeType(3)");  // 6 -> 8
    (*D(Line::Line1).trainExpandStatus)[0] = 4;
    (*D(Line::Line1).trainExpandStatus)[1] = 3;
    Call("ExpandTrain[0].SetUpgradeType(3)");
    Type("3");
    (*D(Line::Line1).trainExpandStatus)[1] = 1;
    (*D(Line::Line1).trainExpandStatus)[0] = 6;
    Call("LineManager.ExpandTrainConfirm()");
    EXPECT_EQ(Status(), (std::vector<int>{6, 0, 1, 0}));
}

}  // namespace

namespace {

// Choosing another upgrade type after the count: the confirmation charges and carries what the
// chosen type costs for that count, never the totals of the type chosen before.
TEST_F(ExpandTrains, ConfirmChargesTheTypeChosenLast) {
    const auto& p = P(Line::Line1);
    LargeVariable money = Money();
    Call("ExpandTrain[0].SetUpgradeType(2)");  // 4 -> 10: three steps a train
    Type("5");
    EXPECT_EQ(et->TotalPrice(), 15 * p.TrainExpandPrice());
    Call("ExpandTrain[0].SetUpgradeType(0)");  // 4 -> 6: one step a train
    EXPECT_EQ(et->TotalPrice(), 5 * p.TrainExpandPrice());
    EXPECT_EQ(Query("ExpandTrain[0].priceText"),
              "가격: " + AmountText::Of(p.TableAmount(5 * p.TrainExpandPrice()), true) + "$");
    Call("LineManager.ExpandTrainConfirm()");
    EXPECT_EQ(Status(), (std::vector<int>{2, 5, 0, 0}));
    EXPECT_EQ(Passengers(), 100 + 5 * p.TrainExapndPassenger());
    EXPECT_EQ(Money().Compare(money - p.TableAmount(5 * p.TrainExpandPrice())), 0);
}

}  // namespace
