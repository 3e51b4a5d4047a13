/*
 * Tests batch buying of trains, drivers, rent space and stations by running each table case twice.
 * A prepare lambda sets the start, the batch call runs and a state lambda records the outcome;
 * then prepare runs again, the same goods are bought one at a time, and ExpectSame compares the
 * two records. The toast and the number bought are read before the second run, which raises toasts
 * of its own. Other tests cover the switch's effect on a button and on an open dialog, and the top
 * of the driver count. The chosen multiplier is static, so it has to be reset before each test.
 */
#include "drivers/DriversManager.h"
#include "drivers/SalaryPay_Controller.h"
#include "economy/AmountText.h"
#include "rent/RentFixture.h"
#include "ui/BuyMultiplier.h"

// ×10 and 최대 against the same number of single purchases from the same state: the money
// left, the counts, the passengers and their limit, and the next price must all agree.
namespace {

// Holds the snapshot type and the comparison that the purchase tests share, on top of the rent
// fixture's scene.
class BuyCount : public RentFixture {
protected:
    void SetUp() override {
        RentFixture::SetUp();
        // The switch outlives a scene; every test starts at ×1.
        for (int l = 0; l < BuyMultiplier::kLists; ++l) BuyMultiplier::Set(l, BuyMultiplier::One);
    }
    // Plain values copied out of the game, so the batch's record stays as it was while the second
    // run changes the live data.
    struct State {
        LargeVariable money, passengers, limit;
        std::vector<std::int64_t> counts;  // what the list counts (trains, cars ...)
        LargeVariable nextPrice;
    };
    // Reads money, passengers and limit from the live asset data at the moment of the call, so it
    // must run right after the purchases. The caller supplies only the counts and the price that
    // belong to its own list.
    State Passengers(std::vector<std::int64_t> counts, LargeVariable next) {
        const MyAssetData& a = *MyAsset::instance->myAssetData;
        return {Money(),
                {a.passengersLow, a.passengersHigh},
                {a.passengersLimitLow, a.passengersLimitHigh},
                std::move(counts),
                next};
    }
    // Compare returns 0 for equal amounts. The checks are all EXPECTs, so one difference does not
    // hide the others, and both parts of the money are printed because the high part alone may
    // agree.
    static void ExpectSame(const State& batch, const State& singles) {
        EXPECT_EQ(batch.money.Compare(singles.money), 0) << batch.money.highUnit << "/" << batch.money.lowUnit << " vs "
                                                         << singles.money.highUnit << "/" << singles.money.lowUnit;
        EXPECT_EQ(batch.passengers.Compare(singles.passengers), 0);
        EXPECT_EQ(batch.limit.Compare(singles.limit), 0);
        EXPECT_EQ(batch.counts, singles.counts);
        EXPECT_EQ(batch.nextPrice.Compare(singles.nextPrice), 0);
    }
};

// ------------------------------------------------------------------ trains

struct TrainCase {
    const char* what;
    int held, room;            // trains running, and the line's room
    // prepare() turns this into money by adding up that many prices, starting with the price at
    // index held.
    int affordable;            // money for this many more trains (-1: plenty)
    std::uint64_t limitSpare;  // passenger room beyond the passengers (0: plenty)
    int wanted;
    // Checked on the batch alone. Without it a batch and single purchases that both bought nothing
    // would count as a match.
    int bought;
    const char* refusal;  // the toast when nothing can be bought
};

TEST_F(BuyCount, TrainsInOneStepMatchSinglePurchases) {
    const auto& p = P(Line::Line1);
    const char* kMoney = "돈이 부족합니다.\n터치를 통해 돈을 더 모아주세요!";
    const char* kLimit = "감당할수 있는 승객을 초과했습니다.\n기관사를 고용해서 제한을 늘려주세요!";
    const char* kRoom = "차량기지에 보관할 수 있는 공간이 부족합니다.";
    const int all = BuyMultiplier::kAll;
    // Where the room decides, the result is room less held: 10 - 4 = 6 and 40 - 3 = 37. The
    // passenger limit case starts with 1 passenger and a limit of 1 + the load of the first two
    // trains + 1, so two trains fit with 1 to spare and a third does not.
    const TrainCase cases[] = {
        {"ten with plenty", 2, 40, -1, 0, 10, 10, nullptr},
        {"ten stopped by the bases' room", 4, 10, -1, 0, 10, 6, nullptr},
        {"ten stopped by the money", 0, 40, 3, 0, 10, 3, nullptr},
        {"ten stopped by the passenger limit", 0, 40, -1, p.GetTrainPassenger(0) + p.GetTrainPassenger(1) + 1, 10, 2,
         nullptr},
        {"max fills the room", 3, 40, -1, 0, all, 37, nullptr},
        {"max stops at the money", 5, 40, 7, 0, all, 7, nullptr},
        {"max with no money", 0, 40, 0, 0, all, 0, kMoney},
        {"ten with no room", 10, 10, -1, 0, 10, 0, kRoom},
        {"max over the passenger limit", 0, 40, -1, 1, all, 0, kLimit},
    };
    for (const TrainCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs before the batch and again before the single purchases, so it must reset everything
        // that either of them changes.
        auto prepare = [&] {
            ClearLine(Line::Line1);
            D(Line::Line1).numOfTrain = c.held;
            D(Line::Line1).limitTrain = c.room;
            (*D(Line::Line1).trainExpandStatus)[0] = c.held;
            LargeVariable money(0, 1'000'000);
            if (c.affordable >= 0) {
                // The 1 put in here is taken off after the loop, which leaves exactly the sum of
                // the next prices. With 5 held and 7 affordable these are the prices at indexes 5
                // to 11.
                money = LargeVariable(1, 0);  // a little short of one more
                for (int k = 0; k < c.affordable; ++k) money += p.GetTrainPrice(c.held + k);
                money = money - LargeVariable(1, 0);
                if (c.affordable == 0) money = LargeVariable(0, 0);
            }
            SetMoney(money.lowUnit, money.highUnit);
            SetPassengers(1, c.limitSpare ? 1 + c.limitSpare : 1'000'000'000'000ULL);
        };
        auto state = [&] {
            const LineData& d = D(Line::Line1);
            // Prices are indexed by the trains already held, so with 10 trains entry 10 is the
            // price of the eleventh. The first trainExpandStatus entry starts equal to numOfTrain
            // and is recorded too, so both ways of buying must move it alike.
            return Passengers({d.numOfTrain, (*d.trainExpandStatus)[0]}, p.GetTrainPrice(d.numOfTrain));
        };

        prepare();
        size_t mark = Mark();
        Trains(Line::Line1)->PurchaseTrains(c.wanted);
        State batch = state();
        auto told = ToastsSince(mark);
        EXPECT_EQ(D(Line::Line1).numOfTrain - c.held, c.bought);
        // A batch that is cut short still raises a single toast, which names the number really
        // bought. The ASSERT also protects the told[0] below.
        ASSERT_EQ(told.size(), 1u);
        // rfind from position 0 can match only at the start, so the purchase toast is tested by
        // its prefix and may go on with further text.
        if (c.refusal) EXPECT_EQ(told[0], c.refusal);
        else
            EXPECT_EQ(told[0].rfind("1호선 열차 " + std::to_string(c.bought) + "대를 구매하였습니다.", 0), 0u)
                << told[0];

        prepare();
        // Limits a kAll case to 1000 presses, far above the 37 trains of the largest case. Presses
        // beyond the stopping point are refused and must leave the state alone, or the comparison
        // fails.
        const int tries = std::min(c.wanted, 1000);
        for (int k = 0; k < tries; ++k) Trains(Line::Line1)->PurchaseTrain();
        ExpectSame(batch, state());
    }
}

TEST_F(BuyCount, TrainButtonShowsTheBatchAndTheSwitchIsKeptForTheSession) {
    ClearLine(Line::Line1);
    D(Line::Line1).limitTrain = 40;
    SetMoney(0, 1'000'000);
    SetPassengers(1, 1'000'000'000'000ULL);
    auto* buy = Root().Find("Canvas/Panels/BuyTrainRegion0/Window/List/Content/RowLine1/Buy");
    ASSERT_NE(buy, nullptr);
    auto* label = buy->GetComponent<engine::Text>();
    // The text at ×1, kept to show at the end that switching back restores it exactly.
    const std::string layout = label->text;
    Call("BuyMultiplier[0].Choose(1)");
    Trains(Line::Line1)->ShowBatch();
    EXPECT_EQ(label->text.rfind("10대 · ", 0), 0u) << label->text;
    EXPECT_NE(label->text.find("승객 +"), std::string::npos);

    // A scene restart keeps the choice; the press buys the switch's count.
    game.Rebuild();
    // The line, money and passengers are set up afresh after the rebuild; the choice is not, since
    // its survival is what is being tested.
    ClearLine(Line::Line1);
    D(Line::Line1).limitTrain = 40;
    SetMoney(0, 1'000'000);
    SetPassengers(1, 1'000'000'000'000ULL);
    EXPECT_EQ(BuyMultiplier::Chosen(BuyMultiplier::Trains), BuyMultiplier::Ten);
    Trains(Line::Line1)->BuyChosen();
    EXPECT_EQ(D(Line::Line1).numOfTrain, 10);
    Call("BuyMultiplier[0].Choose(0)");
    Trains(Line::Line1)->ShowBatch();
    // Looked up again, because the earlier pointer was taken from the scene before the rebuild.
    label = Root().Find("Canvas/Panels/BuyTrainRegion0/Window/List/Content/RowLine1/Buy")->GetComponent<engine::Text>();
    EXPECT_EQ(label->text, layout);
}

// ------------------------------------------------------------------ drivers

struct HireCase {
    const char* what;
    int grade, held;
    // Low part first, then the high part, which counts units of 10^16.
    LargeVariable money;
    int wanted;
    int hired;
};

TEST_F(BuyCount, DriversInOneStepMatchSingleHires) {
    auto* dm = Manager<DriversManager>("DriversManager");
    ASSERT_NE(dm, nullptr);
    const int all = BuyMultiplier::kAll;
    // Newcomers: 5,000 + 500 k each; ten from 3 held cost 10 × 6,500 + 500 × 45.
    const std::uint64_t tenFromThree = 10 * 6'500 + 500 * 45;
    // From none held, n newcomers cost 250 × n × n + 4,750 × n. That is 999,477,500 for 1,990 of
    // them, which leaves 522,500 of the 1,000,000,000, while the next one costs 1,000,000.
    const HireCase cases[] = {
        {"ten newcomers with plenty", 0, 3, {tenFromThree, 0}, 10, 10},
        {"ten newcomers, money for nine", 0, 3, {tenFromThree - 1, 0}, 10, 9},
        {"max newcomers", 0, 0, {1'000'000'000, 0}, all, 1'990},
        // 8.65, 9.0, 9.35 and 9.7 × 10^15, then held at 9.99 × 10^15: 26 more out of 3 × 10^17.
        {"max across the grade-6 cap", 6, 15, {0, 30}, all, 30},
        {"grade 7 in units of 10^16: one, then out of reach", 7, 0, {5, 100}, 10, 1},
        {"nothing affordable", 2, 0, {1'000, 0}, all, 0},
    };
    for (const HireCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto prepare = [&] {
            dm->driverData->numOfDrivers.emplace(DriversManager::kGrades, 0);
            (*dm->driverData->numOfDrivers)[static_cast<size_t>(c.grade)] = c.held;
            // The prices depend on the head count, so they are renewed only once the held count is
            // in place. Otherwise the second run would start from the prices the batch left
            // behind.
            dm->RenewPrice();
            SetMoney(c.money.lowUnit, c.money.highUnit);
            SetPassengers(1, 100);
        };
        auto state = [&] {
            // The salary total is recorded beside the head count, so a batch that hires the right
            // number but books a different pay is noticed.
            return Passengers({dm->Count(c.grade), static_cast<std::int64_t>(SalaryPay_Controller::totalPayLow)},
                              LargeVariable(DriversManager::price_Drivers[static_cast<size_t>(c.grade)], 0));
        };
        prepare();
        size_t mark = Mark();
        dm->HireDrivers(c.grade, c.wanted);
        State batch = state();
        auto told = ToastsSince(mark);
        EXPECT_EQ(dm->Count(c.grade) - c.held, c.hired);
        ASSERT_EQ(told.size(), 1u);
        // On success the text must be found at the position equal to the length of the grade's
        // name, so the toast starts with that name and the count follows at once.
        if (c.hired == 0) EXPECT_EQ(told[0], "돈이 부족합니다.");
        else
            EXPECT_EQ(told[0].find(" 기관사 " + std::to_string(c.hired) + "명을 고용하였습니다."),
                      dm->GradeName(c.grade).size());

        prepare();
        // Starting before at -1 lets the first press through. The loop then ends after the first
        // press that hires nobody, or after the wanted number; 5,000 leaves room for the 1,990
        // hires of the largest case.
        for (int k = 0, before = -1; k < std::min(c.wanted, 5'000) && dm->Count(c.grade) != before; ++k) {
            before = dm->Count(c.grade);
            dm->PressKey_Hire(c.grade);
        }
        ExpectSame(batch, state());
    }
}

TEST_F(BuyCount, MaxDriversWithAHugeFortuneStopsAtTheCountsLimit) {
    auto* dm = Manager<DriversManager>("DriversManager");
    dm->stanardPrice[0] = 0;  // a designer's free grade: only the count bounds it
    dm->RenewPrice();
    SetMoney(0, 1'000'000'000'000'000'000ULL);
    // Planning hires nobody: the plan and the present count must add up to INT_MAX here, and the
    // hire below must then arrive at that same number.
    auto b = dm->PlanHire(0, BuyMultiplier::kAll);
    // Added in 64 bits, so a plan that is too large shows up as a wrong number instead of
    // overflowing int.
    EXPECT_EQ(static_cast<std::int64_t>(b.count) + dm->Count(0), INT_MAX);
    dm->HireDrivers(0, BuyMultiplier::kAll);
    EXPECT_EQ(dm->Count(0), INT_MAX);
}

// ------------------------------------------------------------------ rent space

struct SpaceCase {
    const char* what;
    int stations, held;
    std::uint64_t money;
    int choice;
    int added;
    const char* refusal;
};

TEST_F(BuyCount, RentSpaceInOneStepMatchesSinglePurchases) {
    // The expected numbers rest on room for two units per station: 20 stations hold 40, so 35 held
    // leave 5, and 10 stations hold 20, so 12 held leave 8 and 20 held leave none.
    const SpaceCase cases[] = {
        {"ten with plenty", 30, 0, 10'000'000, BuyMultiplier::Ten, 10, nullptr},
        {"ten stopped by the room", 20, 35, 10'000'000, BuyMultiplier::Ten, 5, nullptr},
        // 28 → 32 costs 100,000 + 100,000 + 500,000 + 500,000; a 5th would need 500,000 more.
        {"max stopped by the money across a price step", 40, 28, 1'200'000 + 499'999, BuyMultiplier::Max, 4, nullptr},
        {"max fills the room", 10, 12, 1'000'000'000, BuyMultiplier::Max, 8, nullptr},
        {"max with no money", 10, 0, 99'999, BuyMultiplier::Max, 0, "돈이 부족합니다."},
        {"ten with no room", 10, 20, 1'000'000, BuyMultiplier::Ten, 0,
         "임대공간을 더 늘릴 수 없습니다.\n전철역을 늘리십시오."},
    };
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto prepare = [&] {
            SetStations(c.stations);
            R().rentSpaceAmount = c.held;
            SetMoney(c.money);
        };
        // UnitPrice takes the number of the unit, counted from 1, so the amount held plus one
        // gives the price of the next.
        auto state = [&] {
            return Passengers({R().rentSpaceAmount},
                              LargeVariable(AddRent_Controller::UnitPrice(R().rentSpaceAmount + 1), 0));
        };
        prepare();
        // Chosen while the dialog is still closed, so PressKey(1) opens it with the batch filled
        // in and PressKey_CheckMenu(1) can confirm without any number key.
        Call("BuyMultiplier[2].Choose(" + std::to_string(c.choice) + ")");
        size_t mark = Mark();
        Call("AddRent_Controller.PressKey(1)");
        Call("AddRent_Controller.PressKey_CheckMenu(1)");
        State batch = state();
        auto told = ToastsSince(mark);
        EXPECT_EQ(R().rentSpaceAmount - c.held, c.added);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0],
                  c.refusal ? std::string(c.refusal) : "임대공간 " + std::to_string(c.added) + "개를 추가하였습니다.");

        // The same one unit at a time at ×1, until the first refusal.
        prepare();
        Call("BuyMultiplier[2].Choose(0)");
        // No case adds more than 10 units, so ten rounds are enough. At ×1 the dialog opens empty,
        // which is why each round presses PressKey_Num(0) to enter one unit before confirming.
        for (int k = 0, before = -1; k < 10 && R().rentSpaceAmount != before; ++k) {
            before = R().rentSpaceAmount;
            Call("AddRent_Controller.PressKey(1)");
            Call("AddRent_Controller.PressKey_Num(0)");
            Call("AddRent_Controller.PressKey_CheckMenu(1)");
        }
        ExpectSame(batch, state());
    }
}

TEST_F(BuyCount, RentSpaceSwitchSetsTheOpenDialogsBatchAndItsButton) {
    // 20 stations have room for 40 units, so 12 are free beside the 28 held and a batch of ten is
    // not cut short.
    SetStations(20);
    R().rentSpaceAmount = 28;
    SetMoney(10'000'000);
    Call("AddRent_Controller.PressKey(1)");
    EXPECT_EQ(space->SpaceExpandAmount(), 0);  // ×1 opens on an empty batch
    Call("BuyMultiplier[2].Choose(1)");
    EXPECT_EQ(space->SpaceExpandAmount(), 10);
    EXPECT_EQ(Text("AddRent_Controller.numOfAdd_text"), "10개");
    auto* buy = Root().Find("Canvas/Popups/RentSpace/Window/Buy")->GetComponent<engine::Text>();
    // The expected price comes from the dialog's own total, so this checks that the button and the
    // dialog agree, not what the units cost.
    EXPECT_EQ(buy->text, "공간 +10개\n" + AmountText::Of(LargeVariable(space->TotalPrice(), 0), false) + "$");
    Call("BuyMultiplier[2].Choose(0)");
    // Going back to ×1 in an open dialog leaves one unit in it, unlike opening at ×1, which starts
    // from 0.
    EXPECT_EQ(space->SpaceExpandAmount(), 1);
    // Cancelling must also give the button its plain text back, or it would go on showing a batch
    // that no longer exists.
    Call("AddRent_Controller.PressKey_CheckMenu(0)");
    EXPECT_EQ(buy->text, "구매");
}

// ------------------------------------------------------------------ stations

struct StationCase {
    const char* what;
    std::vector<int> open;  // sections opened on line 1
    int affordable;         // stations the money pays for (-1: plenty)
    int wanted;
    int bought;
    const char* refusal;
    // Marks every slot of the line as owned without buying, to reach the refusal for a line that
    // has nothing left to sell.
    bool ownAll = false;
};

TEST_F(BuyCount, StationsInOneStepMatchSinglePurchases) {
    const auto& p = P(Line::Line1);
    // One price holds for every station of the line, so the money for a case is a plain multiple
    // of it, and state() can give it as the next price whatever was bought.
    const LargeVariable each = p.TableAmount(p.StationPrice());
    const int all = BuyMultiplier::kAll;
    // Both ends belong to a section, hence the + 1: a section from 0 to 9 would have 10 stations.
    const int firstTwo =
        (p.Sections()[0].to - p.Sections()[0].from + 1) + (p.Sections()[1].to - p.Sections()[1].from + 1);
    const StationCase cases[] = {
        {"ten with plenty", {0}, -1, 10, 10, nullptr},
        {"ten stopped by the money", {0}, 4, 10, 4, nullptr},
        {"max takes every opened section in slot order", {1, 0}, -1, all, firstTwo, nullptr},
        {"max with no money", {0}, 0, all, 0, "돈이 부족하여 일부 구간 구매가 누락되었습니다."},
        {"no opened section", {}, -1, 10, 0, "해당 노선확장권을 먼저 구매하여주십시오."},
        {"every station owned", {0, 1, 2, 3, 4, 5, 6, 7}, -1, 10, 0, "이 노선의 역을 모두 가지고 있습니다.", true},
    };
    for (const StationCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto prepare = [&] {
            ClearLine(Line::Line1);
            for (int s : c.open) OpenSections(Line::Line1, {s});
            if (c.ownAll)
                for (int i = 0; i < L(Line::Line1)->StationSlots(); ++i)
                    LineCollection::Set(D(Line::Line1).hasStation, i, true);
            MyAsset::instance->NumOfStations(0);
            LargeVariable money =
                c.affordable < 0 ? LargeVariable(0, 1'000'000) : each * static_cast<std::uint64_t>(c.affordable);
            // For 4 affordable stations the money is five prices less 1, so the fifth is missed by
            // the smallest possible margin.
            if (c.affordable > 0) money += each - LargeVariable(1, 0);  // a little short of one more
            SetMoney(money.lowUnit, money.highUnit);
        };
        // Records a flag for each slot and each section beside the total, so buying the right
        // number of stations in the wrong places still shows as a difference.
        auto state = [&] {
            const LineData& d = D(Line::Line1);
            std::vector<std::int64_t> counts{MyAsset::instance->NumOfStations()};
            for (int i = 0; i < L(Line::Line1)->StationSlots(); ++i) counts.push_back(L(Line::Line1)->HasStation(i));
            for (bool all : *d.hasAllStations) counts.push_back(all);
            return Passengers(counts, each);
        };
        prepare();
        // Read back instead of assumed to be 0, so that bought is measured as a difference from
        // the real start.
        const int start = MyAsset::instance->NumOfStations();  // never below 3
        size_t mark = Mark();
        Stations(Line::Line1)->BuyNextStations(c.wanted);
        State batch = state();
        auto told = ToastsSince(mark);
        EXPECT_EQ(MyAsset::instance->NumOfStations() - start, c.bought);
        ASSERT_EQ(told.size(), 1u);
        if (c.refusal) EXPECT_EQ(told[0], c.refusal);
        else EXPECT_EQ(told[0].rfind("역 " + std::to_string(c.bought) + "개를 구매하였습니다.", 0), 0u) << told[0];

        // The same from the station list, one dialog at a time, until nothing more is bought.
        prepare();
        // Ends when no station is on offer, when a confirm leaves the count unchanged, or after
        // the wanted number. NextStations is asked again in each round because the purchase before
        // it has changed what comes next.
        for (int k = 0; k < std::min(c.wanted, 200); ++k) {
            auto next = Stations(Line::Line1)->NextStations();
            if (next.empty()) break;
            const int before = MyAsset::instance->NumOfStations();
            Stations(Line::Line1)->IDVOpenCheck(next[0]);
            Call("LineManager.IDVStationPurchaseConfirm()");
            if (MyAsset::instance->NumOfStations() == before) break;
        }
        ExpectSame(batch, state());
    }
}

}  // namespace
