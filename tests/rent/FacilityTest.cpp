#include <cmath>
#include <limits>

#include "economy/PlayManager.h"

#include "rent/RentFixture.h"

namespace {

class Facilities : public RentFixture {
protected:
    // The price rule written out independently: w from the line's train price factors at
    // the fill percentage, times the kind's income once the next facility stands.
    LargeVariable ExpectedPrice(int kind, int line, int pct, std::uint64_t s) {
        const auto& f = P(static_cast<Line>(line)).TrainPriceFactors();
        const float p = static_cast<float>(pct);
        const std::uint64_t w = static_cast<std::uint64_t>(f[0] * p * p + f[1] * p + f[2]);
        if (PlayManager::CheckLowUnitRange(w, s)) return {w * s, 0};
        return {0, static_cast<std::uint64_t>(static_cast<float>(s) / 1e16f * static_cast<float>(w))};
    }
    LargeVariable Price(int kind) {
        return {rm->facilityDatas[static_cast<size_t>(kind)].priceLow,
                rm->facilityDatas[static_cast<size_t>(kind)].priceHigh};
    }
    int L(int kind) { return rm->facilityDatas[static_cast<size_t>(kind)].limit; }
};

TEST_F(Facilities, PlacesGrowWithTheHighestOpenedLineOnly) {
    for (int kind = 0; kind < 4; ++kind) {
        OpenLinesUpTo(-1);
        EXPECT_EQ(rm->GetTotalLimit(kind), L(kind)) << "no line opened";
        OpenLinesUpTo(0);
        EXPECT_EQ(rm->GetTotalLimit(kind), L(kind)) << "line 0 only";
        // Line 5 alone: the lines below it count as well.
        OpenLinesUpTo(-1);
        OpenSections(Line::Line6, {0});
        EXPECT_EQ(rm->GetTotalLimit(kind), 6 * L(kind));
        EXPECT_EQ(rm->GetMaxLimit(kind), 26 * L(kind));
    }
}

TEST_F(Facilities, TheLastPlaceOfAllLinesShowsDoneAndRefusesWithItsOwnToast) {
    OpenLinesUpTo(0);  // even with only one line open, "all done" comes first
    SetMoney(0, 1'000'000);
    Count(3) = 26 * L(3);
    rm->SetTexts();
    EXPECT_EQ(Text("RentManager.facilityPriceTexts[3]"), "");
    EXPECT_EQ(Text("RentManager.facilityTimeMoneyTexts[3]"), "설치 완료");
    EXPECT_EQ(rm->facilityTimeMoneyTexts[3]->alignment, engine::Text::Align::MiddleCenter);
    const LargeVariable before = Money();
    rm->PurchaseFacility(3);
    EXPECT_EQ(LastToast(), "해당 시설의 설치를 모두 완료하였습니다.");
    EXPECT_EQ(Money().Compare(before), 0);
    EXPECT_EQ(Count(3), 26 * L(3));
}

TEST_F(Facilities, LineAndPlaceOfTheNextFacility) {
    ASSERT_EQ(L(0), 4);
    const struct {
        int n, line, place, pct;
    } cases[] = {
        {0, 0, 1, 25},
        {2, 0, 3, 75},
        {3, 0, 4, 100},
        {4, 1, 1, 25},
        {7, 1, 4, 100},
        // The line stops at 25: the last places never read past the 26th table entry.
        {26 * 4 - 1, 25, 4, 100},
    };
    OpenLinesUpTo(25);
    for (auto& c : cases) {
        Count(0) = c.n;
        EXPECT_EQ(rm->GetLine(0), c.line) << c.n;
        EXPECT_EQ(rm->GetAmountPerLine(0), c.place) << c.n;
        const auto& f = rm->facilityDatas[0];
        EXPECT_EQ(rm->GetTimeMoney(0),
                  f.standardTimeMoney[static_cast<size_t>(c.line)] +
                      f.incrementTimeMoney[static_cast<size_t>(c.line)] * static_cast<std::uint64_t>(c.place - 1));
        rm->SetTexts();
        const std::uint64_t s = (*R().cumulatedFacilityTimeMoney)[0] + rm->GetTimeMoney(0);
        EXPECT_EQ(Price(0).Compare(ExpectedPrice(0, c.line, c.pct, s)), 0) << c.n;
    }
}

TEST_F(Facilities, PricesBeyondTheLowPartTakeTheSinglePrecisionHighForm) {
    OpenLinesUpTo(0);
    (*R().cumulatedFacilityTimeMoney)[1] = 100'000'000'000'000'000ULL;  // 10^17 a second already
    rm->SetTexts();
    const std::uint64_t s = 100'000'000'000'000'000ULL + rm->GetTimeMoney(1);
    EXPECT_EQ(Price(1).lowUnit, 0u);
    EXPECT_GT(Price(1).highUnit, 0u);
    EXPECT_EQ(Price(1).Compare(ExpectedPrice(1, 0, 100 / L(1), s)), 0);
    // Small amounts stay whole in the low part.
    (*R().cumulatedFacilityTimeMoney)[1] = 0;
    rm->SetTexts();
    EXPECT_EQ(Price(1).highUnit, 0u);
    EXPECT_GT(Price(1).lowUnit, 0u);
}

TEST_F(Facilities, APurchasePaysAddsTheIncomeAndRepricesThenStopsAtTheLastOpenPlace) {
    OpenLinesUpTo(0);
    rm->SetTexts();
    const LargeVariable price = Price(2);
    const std::uint64_t gain = rm->GetTimeMoney(2);
    SetMoney(price.lowUnit + 7);
    const std::uint64_t income = MyAsset::instance->TimePerEarningLow();
    rm->PurchaseFacility(2);
    EXPECT_EQ(Money().Compare(LargeVariable(7, 0)), 0);
    EXPECT_EQ(MyAsset::instance->TimePerEarningLow(), income + gain);
    EXPECT_EQ((*R().cumulatedFacilityTimeMoney)[2], gain);
    EXPECT_EQ(Count(2), 1);
    EXPECT_GT(Price(2).Compare(price), 0);
    EXPECT_EQ(Text("RentManager.conditionTexts[0]"), "자판기: 0/4\n광고판: 1/2");

    // Short of money: the shared toast, nothing changes.
    rm->PurchaseFacility(2);
    EXPECT_EQ(LastToast(), "돈이 부족합니다.\n터치를 통해 돈을 더 모아주세요!");
    EXPECT_EQ(Count(2), 1);

    // The last open place bought: gray at the next repaint however rich, then the space toast.
    SetMoney(0, 1'000'000);
    rm->PurchaseFacility(2);
    EXPECT_EQ(Count(2), 2);
    EXPECT_FALSE(rm->CheckLimit(2));
    colours->SetRent();
    EXPECT_EQ(colours->facilityImgs[2]->color, colours->Gray);
    EXPECT_EQ(colours->facilityImgs[0]->color, engine::Color::White());
    const LargeVariable rich = Money();
    rm->PurchaseFacility(2);
    EXPECT_EQ(LastToast(), "해당 시설을 위한 공간이 가득찼습니다.\n새로운 노선의 확장권을 구입해주세요.");
    EXPECT_EQ(Money().Compare(rich), 0);
}

TEST_F(Facilities, AnIncomeThatWouldWrapIsRefusedBeforeAnyMoneyIsTaken) {
    OpenLinesUpTo(0);
    (*R().cumulatedFacilityTimeMoney)[0] = std::numeric_limits<std::uint64_t>::max() - rm->GetTimeMoney(0) + 1;
    rm->SetTexts();
    SetMoney(0, 1'000'000);
    const LargeVariable before = Money();
    const LargeVariable income = MyAsset::instance->TimePerEarning();
    rm->PurchaseFacility(0);
    EXPECT_EQ(LastToast(), "해당 시설의 설치를 모두 완료하였습니다.");
    EXPECT_EQ(Money().Compare(before), 0);
    EXPECT_EQ(MyAsset::instance->TimePerEarning().Compare(income), 0);
    EXPECT_EQ(Count(0), 0);
}

TEST_F(Facilities, TheMenuRefreshesItsTextsWhenShownAndItsButtonsWhileShown) {
    OpenLinesUpTo(0);
    SetMoney(0);
    Call("MenuActiver.OpenMenu(9)");
    const auto& f = rm->facilityDatas[0];
    const LargeVariable first = ExpectedPrice(0, 0, 25, f.standardTimeMoney[0]);
    ASSERT_EQ(first.highUnit, 0u);
    EXPECT_EQ(Text("RentManager.facilityPriceTexts[0]"), "비용: " + std::to_string(first.lowUnit) + "$");
    EXPECT_EQ(Text("RentManager.facilityTimeMoneyTexts[0]"), "초당 +" + std::to_string(f.standardTimeMoney[0]) + "$");
    EXPECT_EQ(colours->facilityImgs[0]->color, colours->Gray);
    SetMoney(first.lowUnit);
    Wait(0.15);
    EXPECT_EQ(colours->facilityImgs[0]->color, engine::Color::White());
    Call("RentManager.PurchaseFacility(0)");
    EXPECT_EQ(Money().Compare(LargeVariable::zero), 0);
    EXPECT_EQ(Text("RentManager.facilityTimeMoneyTexts[0]"),
              "초당 +" + std::to_string(f.standardTimeMoney[0] + f.incrementTimeMoney[0]) + "$");
    Call("button_Rent.PressKey(0)");
    EXPECT_FALSE(Root().Find("Canvas/Panels/Rent")->activeSelf());
}

TEST_F(Facilities, DamagedCountsAreRepairedAtLoadAndPurchasesSurviveARestart) {
    OpenLinesUpTo(0);
    Count(1) = 9999;
    Count(2) = -4;
    R().cumulatedFacilityTimeMoney = MakeArray<std::uint64_t>(2);
    (*R().cumulatedFacilityTimeMoney)[0] = 123;
    Count(0) = 2;
    Restart();
    EXPECT_EQ(Count(1), 26 * L(1));
    EXPECT_EQ(Count(2), 0);
    EXPECT_EQ(Count(0), 2);
    ASSERT_EQ(R().cumulatedFacilityTimeMoney->size(), 4u);
    EXPECT_EQ((*R().cumulatedFacilityTimeMoney)[0], 123u);
    EXPECT_TRUE(Logged("saved count of 물품보관함 (9999)"));
    EXPECT_TRUE(Logged("cumulatedFacilityTimeMoney has 2 entries"));
}

TEST_F(Facilities, StationBasedAllowanceAndTheOlderPriceList) {
    SetStations(10);
    R().numOfADWatch = 2;
    menu->SetLimit();
    EXPECT_EQ(menu->limitFacilities, (std::array<int, 4>{30, 10, 12, 2}));
    SetStations(14);  // 14 x 0.2 = 2.8
    menu->SetLimit();
    EXPECT_EQ(menu->limitFacilities[3], 2);

    Call("button_Rent.PressKey(-1)");
    // Kind 0: multiplier 2.001 -> 2 times the first income; kind 1: 29 x 500 x 0.9 - 1100.
    EXPECT_EQ(menu->priceFacilities[0], 2 * menu->standardTimeMoneyFacilities[0]);
    EXPECT_EQ(menu->priceFacilities[1], 11950u);
    EXPECT_EQ(menu->GetTimeMoneyFacilities(0),
              menu->standardTimeMoneyFacilities[0] + menu->incrementTimeMoneyFacilities[0]);
    Count(0) = 2;  // a + (a + b) + (a + 2b)
    EXPECT_EQ(menu->GetCumulativeTimeMoney(0),
              3 * menu->standardTimeMoneyFacilities[0] + 3 * menu->incrementTimeMoneyFacilities[0]);

    Count(3) = 2;
    SetMoney(0, 1000);
    menu->PurchaseFacility(3);
    EXPECT_EQ(LastToast(), "최대치입니다.\n 전철역을 늘리십시오.");
    EXPECT_EQ(Count(3), 2);
    Count(3) = 0;
    menu->SetPrice();
    const std::uint64_t price = menu->priceFacilities[3];
    SetMoney(price);
    menu->PurchaseFacility(3);
    EXPECT_EQ(Count(3), 1);
    EXPECT_EQ(Money().Compare(LargeVariable::zero), 0);
}

// The first purchase from the older list after a start pays its price (it read 0 until the
// list was priced by key -1).
TEST_F(Facilities, TheOlderListsFirstPurchaseIsNotFree) {
    SetStations(10);
    Restart();
    menu->SetLimit();  // the status panel was looked at, the list never priced
    SetMoney(1'000'000);
    const std::uint64_t income = MyAsset::instance->TimePerEarningLow();
    menu->PurchaseFacility(0);
    ASSERT_EQ(Count(0), 1);
    EXPECT_EQ(Money().Compare(LargeVariable(1'000'000 - 2 * menu->standardTimeMoneyFacilities[0], 0)), 0);
    EXPECT_EQ(MyAsset::instance->TimePerEarningLow(),
              income + menu->GetTimeMoneyFacilities(0) - menu->incrementTimeMoneyFacilities[0]);
}

}  // namespace
