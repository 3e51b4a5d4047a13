#include "drivers/ButtonColor_Controller.h"
#include "drivers/DriversElevateManager.h"
#include "drivers/DriversManager.h"
#include "drivers/SalaryPay_Controller.h"
#include "economy/MyAsset.h"
#include "support/GameFixture.h"

namespace {

class Drivers : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        dm = Manager<DriversManager>("DriversManager");
        elevate = Manager<DriversElevateManager>("DriversElevateManager");
        salary = Manager<SalaryPay_Controller>("SalaryPay_Controller");
        ASSERT_TRUE(dm && elevate && salary);
        dm->driverData->numOfDrivers = MakeArray<int32_t>(11);
        dm->driverData->salaryTimer = 300;
        dm->RenewPrice();
        salary->CalculateSalary();
    }
    void SetMoney(std::uint64_t low, std::uint64_t high = 0) { MyAsset::instance->Money(LargeVariable(low, high)); }
    LargeVariable Money() { return MyAsset::instance->Money(); }
    std::uint64_t Limit() { return MyAsset::instance->PassengersLimitLow(); }
    void Hold(int grade, int count) {
        auto& a = *dm->driverData->numOfDrivers;
        a[static_cast<size_t>(grade)] = count;
        dm->RenewPrice();
        salary->CalculateSalary();
    }

    DriversManager* dm = nullptr;
    DriversElevateManager* elevate = nullptr;
    SalaryPay_Controller* salary = nullptr;
};

TEST_F(Drivers, EachHireCostsAndBringsMoreThanTheOneBefore) {
    SetMoney(5000 + 5500);
    const std::uint64_t limit = Limit();
    dm->PressKey_Hire(0);
    EXPECT_EQ(Money().Compare(LargeVariable(5500, 0)), 0);
    EXPECT_EQ(Limit(), limit + 500);
    EXPECT_EQ(LastToast(), "신입 기관사를 고용하였습니다.");
    dm->PressKey_Hire(0);
    EXPECT_EQ(Money().Compare(LargeVariable::zero), 0);
    EXPECT_EQ(Limit(), limit + 500 + 600);
    EXPECT_EQ(dm->Count(0), 2);
    EXPECT_EQ(DriversManager::price_Drivers[0], 6000u);
    dm->PressKey_Hire(0);
    EXPECT_EQ(LastToast(), "돈이 부족합니다.");
    EXPECT_EQ(dm->Count(0), 2);
    EXPECT_EQ(Limit(), limit + 1100);
    EXPECT_EQ(SalaryPay_Controller::totalPayLow, 2000u);
    // Unknown grades do nothing.
    dm->PressKey_Hire(11);
    dm->PressKey_Hire(-1);
    EXPECT_EQ(dm->Count(0), 2);
}

TEST_F(Drivers, HighGradesAreChargedInUnitsOfTenToTheSixteen) {
    SetMoney(0, 7);
    dm->PressKey_Hire(7);
    EXPECT_EQ(dm->Count(7), 1);
    EXPECT_EQ(Money().Compare(LargeVariable::zero), 0);
    EXPECT_EQ(LastToast(), "대단한 기관사를 고용하였습니다.");
    EXPECT_EQ(DriversManager::price_Drivers[7], 7u + 7'000'000'000'000'000ULL);
    // Grade 10 has its own name.
    SetMoney(0, 12000);
    dm->PressKey_Hire(10);
    EXPECT_EQ(dm->Count(10), 1);
    EXPECT_EQ(LastToast(), dm->GradeName(10) + " 기관사를 고용하였습니다.");
    EXPECT_FALSE(dm->GradeName(10).empty());
}

TEST_F(Drivers, GradeSixPriceIsCappedOnceItPassesTenToTheSixteen) {
    Hold(6, 18);
    EXPECT_EQ(DriversManager::price_Drivers[6], 3'400'000'000'000'000ULL + 18 * 350'000'000'000'000ULL);
    SetMoney(0, 100);
    dm->PressKey_Hire(6);
    EXPECT_EQ(DriversManager::price_Drivers[6], DriversManager::kGrade6Cap);
    for (int i = 0; i < 3; ++i) {
        LargeVariable before = Money();
        dm->PressKey_Hire(6);
        EXPECT_EQ((before - Money()).Compare(LargeVariable(DriversManager::kGrade6Cap, 0)), 0);
        EXPECT_EQ(DriversManager::price_Drivers[6], DriversManager::kGrade6Cap);
    }
    auto* holder = engine::Engine::Get().root().AddChild("Texts");
    dm->price_text.assign(11, nullptr);
    dm->price_text[6] = holder->AddChild("P6")->AddComponent<engine::Text>();
    dm->price_text[7] = holder->AddChild("P7")->AddComponent<engine::Text>();
    dm->TextInfo();
    EXPECT_EQ(dm->price_text[6]->text, "가격: 9990조$");
    EXPECT_EQ(dm->price_text[7]->text, "가격: 7경$");
}

TEST_F(Drivers, PanelTexts) {
    Hold(0, 2);
    auto* holder = engine::Engine::Get().root().AddChild("Texts");
    auto make = [&](const char* n) { return holder->AddChild(n)->AddComponent<engine::Text>(); };
    dm->price_text = {make("p0")};
    dm->pay_text = {make("s0")};
    dm->passenger_text = {make("b0")};
    dm->numofDrivers_text = {make("n0")};
    dm->Salary_text = make("total");
    dm->TextInfo();
    EXPECT_EQ(dm->price_text[0]->text, "가격: 6,000$");
    EXPECT_EQ(dm->pay_text[0]->text, "월급: 1,000$");
    EXPECT_EQ(dm->passenger_text[0]->text, "최대 승객 수: +700명");
    EXPECT_EQ(dm->numofDrivers_text[0]->text, "2명");
    EXPECT_EQ(dm->Salary_text->text, "2,000$");
    Hold(0, 0);
    dm->TextInfo();
    EXPECT_EQ(dm->Salary_text->text, "0$");
}

TEST_F(Drivers, DriverPriceFormatter) {
    struct Case {
        std::uint64_t low, high;
        const char* lowText;
        const char* highText;
    };
    const Case cases[] = {
        {0, 0, "", ""},
        {9999, 0, "9,999", ""},
        {50'000, 0, "5만", ""},
        {12'345'678, 0, "1234만5678", ""},
        {300'000'000, 0, "3억", ""},
        {123'456'789'012, 0, "1234억5678만", ""},
        {3'400'000'000'000'000ULL, 0, "3400조", ""},
        {12'000'000'000'000'000ULL, 0, "2000조", "1경"},
        {0, 7, "", "7경"},
        {0, 12'000, "", "1해2000경"},
    };
    for (const auto& c : cases) {
        std::string low, high;
        DriversManager::FormatDriverPrice(c.low, c.high, low, high);
        EXPECT_EQ(low, c.lowText) << c.low;
        EXPECT_EQ(high, c.highText) << c.low;
    }
}

TEST_F(Drivers, PromotingThreeNewcomers) {
    Hold(0, 3);
    const std::uint64_t bonus = DriversManager::passenger_Drivers[0];
    EXPECT_EQ(bonus, 800u);
    SetMoney(3'000'000);
    const std::uint64_t limit = Limit();
    elevate->PressKey(0);
    elevate->PressKey_Num(0);
    elevate->PressKey_Num(0);
    elevate->PressKey_Num(1);
    EXPECT_EQ(DriversElevateManager::NumofDriver, 1);
    elevate->PressKey_Num(2);
    EXPECT_EQ(DriversElevateManager::NumofDriver, 3);
    elevate->PressKey_Num(0);  // not above the drivers held
    EXPECT_EQ(DriversElevateManager::NumofDriver, 3);
    EXPECT_EQ(DriversElevateManager::TotalPrice.Compare(LargeVariable(3'000'000, 0)), 0);
    EXPECT_EQ(DriversElevateManager::AddedPay.Compare(LargeVariable(3 * 99'000, 0)), 0);
    EXPECT_EQ(DriversElevateManager::AddedPs.Compare(LargeVariable(3 * bonus, 0)), 0);
    elevate->PressKey_CheckMenu(1);
    EXPECT_EQ(dm->Count(0), 0);
    EXPECT_EQ(dm->Count(1), 3);
    EXPECT_EQ(Money().Compare(LargeVariable::zero), 0);
    EXPECT_EQ(Limit(), limit + 3 * bonus);
    EXPECT_EQ(SalaryPay_Controller::totalPayLow, 3 * 100'000u);
    EXPECT_EQ(DriversElevateManager::NumofDriver, 0);
    // The emptied grade hires at its base price again.
    SetMoney(5000);
    dm->PressKey_Hire(0);
    EXPECT_EQ(dm->Count(0), 1);
}

TEST_F(Drivers, PromotionWithoutTheMoneyChangesNoCount) {
    Hold(2, 4);
    SetMoney(1);
    elevate->PressKey(2);
    elevate->PressKey_Num(2);
    elevate->PressKey_CheckMenu(1);
    EXPECT_EQ(LastToast(), "돈이 부족합니다.");
    EXPECT_EQ(dm->Count(2), 4);
    EXPECT_EQ(dm->Count(3), 0);
    EXPECT_EQ(DriversElevateManager::NumofDriver, 0);
    // The top grade cannot be promoted.
    Hold(10, 1);
    elevate->PressKey(10);
    elevate->PressKey_Num(2);
    EXPECT_EQ(DriversElevateManager::Rank, 2);
}

TEST_F(Drivers, ALargeBatchOfHighGradesIsPricedWithoutWrapping) {
    Hold(9, 1000);
    elevate->PressKey(9);
    elevate->PressKey_Num(2);
    // 1000 drivers x 5e14 salary x 1000 = 5e20: past 64 bits.
    EXPECT_EQ(DriversElevateManager::TotalPrice.Compare(LargeVariable(0, 50'000)), 0);
    SetMoney(0, 49'999);
    elevate->PressKey_CheckMenu(1);
    EXPECT_EQ(dm->Count(9), 1000);
    EXPECT_EQ(LastToast(), "돈이 부족합니다.");
}

TEST_F(Drivers, SalaryEveryThreeHundredSeconds) {
    auto since = Toasts().size();
    dm->driverData->salaryTimer = 0;  // a new game pays at the first tick
    Wait(1.05);
    auto t = Toasts();
    ASSERT_GT(t.size(), since);
    EXPECT_EQ(t.back(), "고용된 기관사가 없어, 이번 월급지출은 0$입니다.");
    EXPECT_EQ(dm->driverData->salaryTimer, 300);
    since = Toasts().size();
    Wait(299);
    for (size_t i = since; i < Toasts().size(); ++i) EXPECT_EQ(Toasts()[i].find("월급"), std::string::npos);
    Wait(1);
    EXPECT_EQ(LastToast(), "고용된 기관사가 없어, 이번 월급지출은 0$입니다.");
}

TEST_F(Drivers, SalaryNobodyCanPayLeavesNoMoney) {
    Hold(1, 3);
    SetMoney(0);
    dm->driverData->salaryTimer = 1;
    Wait(1.05);
    EXPECT_EQ(Money().Compare(LargeVariable::zero), 0);
    EXPECT_EQ(LastToast(), "기관사들의 월급으로 <color=red>30만$</color>을 지불 하였습니다.");
    SetMoney(100'000);
    salary->PaySalary();
    EXPECT_EQ(Money().Compare(LargeVariable::zero), 0);
    SetMoney(400'000);
    salary->PaySalary();
    EXPECT_EQ(Money().Compare(LargeVariable(100'000, 0)), 0);
}

TEST_F(Drivers, HireButtonColoursFollowTheMoney) {
    auto* colours = Manager<ButtonColor_Controller>("ButtonColor_Controller");
    auto* holder = engine::Engine::Get().root().AddChild("HireButtons");
    colours->drivers.clear();
    for (int i = 0; i < 11; ++i) colours->drivers.push_back(holder->AddChild("B")->AddComponent<engine::Image>());
    SetMoney(1'000'000, 7);
    colours->SetDriver();
    EXPECT_EQ(colours->drivers[0]->color, engine::Color::White());
    EXPECT_EQ(colours->drivers[1]->color, engine::Color::White());
    EXPECT_EQ(colours->drivers[2]->color, engine::Color::White());  // any high part covers a plain price
    EXPECT_EQ(colours->drivers[7]->color, engine::Color::White());
    EXPECT_EQ(colours->drivers[8]->color, colours->Gray);
    SetMoney(999'999, 0);
    colours->SetDriver();
    EXPECT_EQ(colours->drivers[0]->color, engine::Color::White());
    EXPECT_EQ(colours->drivers[1]->color, colours->Gray);
    EXPECT_EQ(colours->drivers[7]->color, colours->Gray);
}

TEST_F(Drivers, HoldToHireRepeatsAndKeepsTheRepetitionToast) {
    SetMoney(0, 1);
    dm->StartPurchase(0);
    Wait(1.1);
    dm->StopPurchase();
    EXPECT_EQ(dm->Count(0), 4);
    EXPECT_EQ(LastToast(), "4회 연속 구매하셨습니다.");
}

}  // namespace
