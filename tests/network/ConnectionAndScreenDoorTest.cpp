/*
 * Tests the two purchases made for a whole section of a line, its connection and its screen doors.
 * Each follows the same path: the section's stations are marked as owned, money is set, a check
 * dialog is opened on the line's component, and LineManager's confirm call completes or refuses
 * the purchase. The tests then look at money, income or reputation, the bought flag, the toasts
 * and whether the dialog has closed. Prices can be replaced per line, and the replacement must
 * reach every component that keeps its own pointer to the price model.
 */
#include <memory>

#include "economy/AmountText.h"
#include "economy/CompanyReputationManager.h"
#include "network/ButtonColorManager.h"
#include "network/LineConnection.h"
#include "network/NetworkFixture.h"
#include "network/SetupScreenDoor.h"
#include "shell/BackgroundImageManager.h"

namespace {

// The toast for a section with a station missing, the same for connections and for screen doors.
const char* kIncomplete = "해당 구간에 속하는 모든 역을 구입하세요.";

// A copy of a line's price model with some tables changed.
PriceData::Values ValuesOf(const PriceData& p) {
    // Copied getter by getter, so a field added to Values needs a line here too, or a replaced
    // model loses the line's own value for it.
    PriceData::Values v;
    v.trainPriceFactors = p.TrainPriceFactors();
    v.trainPassenger = p.TrainPassenger();
    v.trainPassengerAdd = p.TrainPassengerAdd();
    v.totalTouch = p.TotalTouch();
    v.uTotalTouch = p.UTotalTouch();
    v.basePrice = p.BasePrice();
    v.basePriceEx = p.BasePriceEx();
    v.basePriceAdd = p.BasePriceAdd();
    v.basePriceExAdd = p.BasePriceExAdd();
    v.stationPrice = p.StationPrice();
    v.sections = p.Sections();
    v.expandPrice = p.ExpandPrice();
    v.connectPrice = p.ConnectPrice();
    v.connectTimeMoney = p.ConnectTimeMoney();
    v.connectTMLargeUnit = p.ConnectTMLargeUnit();
    v.trainExpandPrice = p.TrainExpandPrice();
    v.trainExpandPassenger = p.TrainExapndPassenger();
    v.screenDoorPrice = p.ScreenDoorPrice();
    v.screenDoorReputation = p.ScreenDoorReputation();
    v.isLargeUnit = p.IsLargeUnit();
    return v;
}

// Gives the tests short ways to own sections, swap prices and read the totals that a purchase
// changes.
class SectionPurchases : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        // These are the three lines the tests buy on; clearing them makes each test start without
        // stations or sections from the fixture's state.
        for (Line l : {Line::Line1, Line::Line4, Line::Line5}) ClearLine(l);
    }
    LineConnection* Conn(Line l) { return L(l)->lineConnection; }
    SetupScreenDoor* Doors(Line l) { return L(l)->setupScreenDoor; }
    // Gives the line its own price model (kept alive by the test).
    void UsePrices(Line l, PriceData::Values v) {
        // Each model has its own heap allocation, so the pointers handed out earlier stay valid
        // when the vector grows.
        owned.push_back(std::make_unique<PriceData>(std::move(v)));
        const PriceData* p = owned.back().get();
        // The line, its connection, its screen doors and its station purchase each hold a separate
        // pointer. One left out would go on charging from the old table.
        L(l)->priceData = p;
        Conn(l)->priceData = p;
        Doors(l)->priceData = p;
        L(l)->purchaseStation->priceData = p;
    }
    // Writes the station flags directly, without paying. With all false the section's last station
    // is set to not owned and the others to owned, which is the smallest way for a section to be
    // incomplete.
    void OwnSection(Line l, int s, bool all = true) {
        const Section sec = P(l).Sections()[static_cast<size_t>(s)];
        for (int i = sec.from; i <= sec.to; ++i) LineCollection::Set(D(l).hasStation, i, all || i < sec.to);
    }
    LargeVariable Income() { return MyAsset::instance->TimePerEarning(); }
    int Reputation() { return CompanyReputationManager::instance->ReputationValue(); }
    BackgroundImageManager* Background() { return Manager<BackgroundImageManager>("BackgroundImageManager"); }

    // The components hold plain pointers into these models, so entries are only added during a
    // test.
    std::vector<std::unique_ptr<PriceData>> owned;
};

// Connection income is added as the low part, or as the high part on a large-unit table.
TEST_F(SectionPurchases, ConnectionIncomeInBothUnits) {
    struct Case {
        std::uint64_t value;
        bool large;
        LargeVariable added;
    };
    for (Case c : {Case{5'000'000'000'000'000ULL, false, {5'000'000'000'000'000ULL, 0}}, Case{3, true, {0, 3}}}) {
        // The first case leaves section 0 connected, so the line is cleared before the second case
        // can buy it again.
        ClearLine(Line::Line1);
        PriceData::Values v = ValuesOf(P(Line::Line1));
        v.connectTimeMoney[0] = c.value;
        v.connectTMLargeUnit = c.large;
        v.connectPrice[0] = 1000;
        // Keeps the price of 1000 in the low part in both cases, so only the income changes its
        // unit.
        v.isLargeUnit = false;
        UsePrices(Line::Line1, v);
        OwnSection(Line::Line1, 0);
        SetMoney(5000);
        // A known income to add to: the cases must end at 7 + 5,000,000,000,000,000 in the low
        // part, and at 7 low with 3 high.
        MyAsset::instance->SetTimeEarning(7, 0);

        // The section's card says beforehand what the connection adds.
        Conn(Line::Line1)->SetSectionPriceTexts();
        ASSERT_FALSE(Conn(Line::Line1)->sectionGainTexts.empty());
        const std::string gain = Conn(Line::Line1)->sectionGainTexts[0]->text;
        const std::string claim = "초당 +" + AmountText::Of(c.added, false) + "$";
        // Compares the end of the card's text with the claim. The min keeps the subtraction from
        // wrapping round when the text is shorter than the claim.
        EXPECT_EQ(gain.substr(gain.size() - std::min(gain.size(), claim.size())), claim) << gain;
        Conn(Line::Line1)->OpenConnectionCheck(0);
        EXPECT_EQ(Query("LineConnection[0].checkMenu"), "active");
        EXPECT_EQ(Query("LineConnection[0].price_text"), "비용: 1,000$");
        Call("LineManager.LineConnectConfirm()");
        EXPECT_TRUE(L(Line::Line1)->Connected(0));
        EXPECT_EQ(Income().Compare(LargeVariable(7, 0) + c.added), 0) << Income().lowUnit << " " << Income().highUnit;
        EXPECT_EQ(Money().Compare({4000, 0}), 0);
        EXPECT_EQ(Query("LineConnection[0].checkMenu"), "inactive");
    }
}

// A connection is bought once: the dialog refuses, and a stale confirm never pays twice.
TEST_F(SectionPurchases, SecondConnectionIsRefused) {
    OwnSection(Line::Line1, 0);
    // Enough for three connections, so the second attempt cannot be refused for lack of money.
    SetMoney(P(Line::Line1).ConnectPrice()[0] * 3);
    Conn(Line::Line1)->OpenConnectionCheck(0);
    Call("LineManager.LineConnectConfirm()");
    ASSERT_TRUE(L(Line::Line1)->Connected(0));
    LargeVariable money = Money(), income = Income();

    size_t mark = Mark();
    Conn(Line::Line1)->OpenConnectionCheck(0);
    EXPECT_EQ(ToastsSince(mark), std::vector<std::string>{"이미 구매한 구간입니다."});
    EXPECT_EQ(Query("LineConnection[0].checkMenu"), "inactive");
    Call("LineManager.LineConnectConfirm()");  // nothing open: nothing routed
    Call("LineConnection[0].ConnectLine()");   // the old dialog text still names the section
    EXPECT_EQ(Money().Compare(money), 0);
    EXPECT_EQ(Income().Compare(income), 0);
}

// Refusals change nothing and close the dialog.
TEST_F(SectionPurchases, ConnectionRefusals) {
    OwnSection(Line::Line1, 0, false);  // last station missing
    // The exact price, so the missing station is the only ground for refusal.
    SetMoney(P(Line::Line1).ConnectPrice()[0]);
    size_t mark = Mark();
    Conn(Line::Line1)->OpenConnectionCheck(0);
    Call("LineManager.LineConnectConfirm()");
    // The whole list is compared, so opening and confirming together must raise this one toast and
    // no other.
    EXPECT_EQ(ToastsSince(mark), std::vector<std::string>{kIncomplete});
    EXPECT_FALSE(L(Line::Line1)->Connected(0));
    EXPECT_EQ(Query("LineConnection[0].checkMenu"), "inactive");

    OwnSection(Line::Line1, 0);
    // One short of the price with the section now complete, which leaves the money as the only
    // ground.
    SetMoney(P(Line::Line1).ConnectPrice()[0] - 1);
    mark = Mark();
    Conn(Line::Line1)->OpenConnectionCheck(0);
    Call("LineManager.LineConnectConfirm()");
    EXPECT_EQ(ToastsSince(mark), std::vector<std::string>{"돈이 부족합니다.\n터치를 통해 돈을 더 모아주세요!"});
    EXPECT_FALSE(L(Line::Line1)->Connected(0));
    EXPECT_EQ(Money().Compare({P(Line::Line1).ConnectPrice()[0] - 1, 0}), 0);

    // A dialog whose text is not the target section's buys nothing.
    SetMoney(P(Line::Line1).ConnectPrice()[0]);
    Conn(Line::Line1)->OpenConnectionCheck(0);
    // The section is complete and the money exact by now, so the changed text alone must stop the
    // purchase.
    Conn(Line::Line1)->section_text->text = "다른 구간";
    Call("LineManager.LineConnectConfirm()");
    EXPECT_FALSE(L(Line::Line1)->Connected(0));
}

// Buying a section's last station turns its connect button white at the next pass of the
// panel's colouring, with nothing else done.
TEST_F(SectionPurchases, CompletedSectionTurnsWhiteAtTheNextColouring) {
    OwnSection(Line::Line1, 1, false);
    SetMoney(P(Line::Line1).ConnectPrice()[1]);
    Call("LineConnection[0].SetLineMenu(true)");
    // Gives the open panel time for a colouring pass, which shows the incomplete section in grey
    // even though the money is there.
    Wait(0.15);
    EXPECT_EQ(Query("ButtonColorManager[0].connectImgs[1]"), "0.5,0.5,0.5,1");
    const Section sec = P(Line::Line1).Sections()[1];
    LineCollection::Set(D(Line::Line1).hasStation, sec.to, true);  // hasAllStations left stale
    // Long enough for one more pass. The button can turn white only if that pass looks at the
    // station flags themselves, since the section's summary flag has not been updated.
    Wait(0.12);
    EXPECT_EQ(Query("ButtonColorManager[0].connectImgs[1]"), "1,1,1,1");
    EXPECT_NE(Query("LineConnection[0].sectionPriceTexts[1]").find("가격: "), std::string::npos);
}

// Screen doors add their reputation; the dialog groups thousands and shows 0 as 0.
TEST_F(SectionPurchases, ScreenDoorsAddReputation) {
    PriceData::Values v = ValuesOf(P(Line::Line5));
    v.screenDoorReputation[0] = 12000;
    v.screenDoorReputation[1] = 0;
    // Two purchases at 10 take the 100 set below to 90 and then to 80.
    v.screenDoorPrice[0] = v.screenDoorPrice[1] = 10;
    v.isLargeUnit = false;
    UsePrices(Line::Line5, v);
    OwnSection(Line::Line5, 0);
    OwnSection(Line::Line5, 1);
    SetMoney(100);
    const int before = Reputation();

    Doors(Line::Line5)->OpenCheck(0);
    EXPECT_EQ(Query("SetupScreenDoor[4].pointText"), "고객 만족도 + 12,000P");
    EXPECT_EQ(Query("SetupScreenDoor[4].priceText"), "비용 : 10$");
    Call("LineManager.ScreenDoorConfirm()");
    EXPECT_TRUE(L(Line::Line5)->Installed(0));
    EXPECT_EQ(Reputation(), before + 12000);
    EXPECT_EQ(Money().Compare({90, 0}), 0);
    EXPECT_EQ(Query("SetupScreenDoor[4].CheckMenu"), "inactive");

    // A section worth no reputation is still sold: it is marked as installed and costs its 10,
    // while the reputation stays where it was.
    Doors(Line::Line5)->OpenCheck(1);
    EXPECT_EQ(Query("SetupScreenDoor[4].pointText"), "고객 만족도 + 0P");
    Call("LineManager.ScreenDoorConfirm()");
    EXPECT_TRUE(L(Line::Line5)->Installed(1));
    EXPECT_EQ(Reputation(), before + 12000);

    size_t mark = Mark();
    Doors(Line::Line5)->OpenCheck(1);
    Call("SetupScreenDoor[4].ScreenDoorPurchase()");  // a stale confirm
    // One toast comes from opening the dialog and one from the direct purchase call, so both
    // places refuse an installed section on their own.
    EXPECT_EQ(ToastsSince(mark), (std::vector<std::string>{"이미 설치한 구간입니다.", "이미 설치한 구간입니다."}));
    EXPECT_EQ(Money().Compare({80, 0}), 0);
}

TEST_F(SectionPurchases, ScreenDoorRefusals) {
    OwnSection(Line::Line5, 0, false);
    SetMoney(P(Line::Line5).ScreenDoorPrice()[0]);
    // Taken once for both attempts, so the list checked at the end also fixes the order of the two
    // refusals.
    size_t mark = Mark();
    Doors(Line::Line5)->OpenCheck(0);
    Call("LineManager.ScreenDoorConfirm()");
    OwnSection(Line::Line5, 0);
    // The section is complete this time and the money is 1 short, so the second refusal has a
    // different ground from the first.
    SetMoney(P(Line::Line5).ScreenDoorPrice()[0] - 1);
    Doors(Line::Line5)->OpenCheck(0);
    Call("LineManager.ScreenDoorConfirm()");
    EXPECT_EQ(ToastsSince(mark), (std::vector<std::string>{kIncomplete, "돈이 부족합니다."}));
    EXPECT_FALSE(L(Line::Line5)->Installed(0));
}

// Only the first screen doors of line 4 switch the station to its screen-door platform.
TEST_F(SectionPurchases, BackgroundSwitchesOnlyOnLineFoursFirst) {
    auto* bg = Background();
    SetMoney(0, 1'000'000);
    // An ASSERT inside a lambda leaves only the lambda, so after a failed install the test still
    // goes on to its background checks.
    auto install = [&](Line l, int s) {
        OwnSection(l, s);
        Doors(l)->OpenCheck(s);
        Call("LineManager.ScreenDoorConfirm()");
        ASSERT_TRUE(L(l)->Installed(s));
    };
    install(Line::Line5, 0);
    EXPECT_EQ(bg->backgroundType(), 0);
    // Section 3 is enough to switch the platform: what counts is the first installation on the
    // line, not section 0.
    install(Line::Line4, 3);
    EXPECT_EQ(bg->backgroundType(), 1);
    Call("BackgroundImageManager.ChangeBackground(0)");
    install(Line::Line4, 0);
    EXPECT_EQ(bg->backgroundType(), 0);
    // Section 0 of line 4 unlocks the choice in the change menu.
    Call("BackgroundImageManager.SetChangeMenu(true)");
    EXPECT_EQ(Query("BackgroundImageManager.screenDoorLock"), "inactive");
}

}  // namespace
