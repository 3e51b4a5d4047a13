#include "network/ButtonColorManager.h"
#include "network/NetworkFixture.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace {

class ExpansionTicket : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        for (int i = 0; i < kLineCount; ++i) ClearLine(static_cast<Line>(i));
    }
    int Confirmations() {
        int n = 0;
        for (auto& t : traces) n += t.rfind("confirm: 클라우드 백업하러 가시겠습니까?", 0) == 0 ? 1 : 0;
        return n;
    }
    void Buy(Line line, int section) {
        Tickets(line)->OpenSection(section);
        Tickets(line)->CheckConfirm(true);
    }
};

TEST_F(ExpansionTicket, OneLineTwoTicketOpensTheWholeLineAtTheChosenPrice) {
    const PriceData& p = P(Line::Line2);
    ASSERT_GE(p.Sections().size(), 2u);
    LargeVariable price = p.TableAmount(p.ExpandPrice()[1]);
    MyAsset::instance->Money(price);
    Buy(Line::Line2, 1);
    EXPECT_EQ(LastToast(), "2호선 전체 확장권을 구입하였습니다.");
    EXPECT_EQ(L(Line::Line2)->GetExpandedAmount(), static_cast<int>(p.Sections().size()));
    EXPECT_EQ(Money().Compare(LargeVariable::zero), 0);
    for (size_t s = 0; s < p.Sections().size(); ++s) {
        Tickets(Line::Line2)->OpenSection(static_cast<int>(s));
        EXPECT_EQ(LastToast(), "이미 구매하셨습니다.");
    }
    EXPECT_EQ(Tickets(Line::Line2)->TargetSection(), -1);
}

TEST_F(ExpansionTicket, OtherLinesOpenOneSectionNamedInTheToast) {
    SetMoney(0, 1000);
    const PriceData& p = P(Line::Line3);
    Buy(Line::Line3, 0);
    EXPECT_EQ(LastToast(), p.Sections()[0].name + " 노선 확장권을 구입하였습니다.");
    EXPECT_EQ(L(Line::Line3)->GetExpandedAmount(), 1);
    EXPECT_TRUE(L(Line::Line3)->SectionExpanded(0));
    // Cancelling changes nothing.
    LargeVariable before = Money();
    Tickets(Line::Line3)->OpenSection(1);
    Tickets(Line::Line3)->CheckConfirm(false);
    EXPECT_FALSE(L(Line::Line3)->SectionExpanded(1));
    EXPECT_EQ(Money().Compare(before), 0);
    // Too little money.
    SetMoney(0);
    Buy(Line::Line3, 1);
    EXPECT_EQ(LastToast(), "돈이 부족합니다.");
    EXPECT_FALSE(L(Line::Line3)->SectionExpanded(1));
}

TEST_F(ExpansionTicket, BackupRecommendationOnlyForTheFirstTicketAndWhenOn) {
    SetMoney(0, 1000);
    Buy(Line::Line1, 0);
    EXPECT_EQ(Confirmations(), 1);
    Buy(Line::Line1, 3);
    EXPECT_EQ(Confirmations(), 1);
    // Declining keeps the ticket bought.
    Call("MessageManager.CommonCheckResult(false)");
    EXPECT_TRUE(L(Line::Line1)->SectionExpanded(0));
    EXPECT_TRUE(L(Line::Line1)->SectionExpanded(3));

    Tickets(Line::Line4)->backupRecommend = [] { return false; };
    Buy(Line::Line4, 0);
    EXPECT_EQ(Confirmations(), 1);
    EXPECT_TRUE(L(Line::Line4)->SectionExpanded(0));
}

TEST_F(ExpansionTicket, TicketsWaitForAHundredTrainsOnTheLineBefore) {
    auto* tickets = Tickets(Line::Line3);
    auto* holder = Root().AddChild("Tickets");
    tickets->purchaseButtons.clear();
    tickets->LessTrainImages.clear();
    for (int i = 0; i < 2; ++i) {
        tickets->purchaseButtons.push_back(holder->AddChild("B")->AddComponent<engine::Button>());
        tickets->LessTrainImages.push_back(holder->AddChild("Notice"));
    }
    D(Line::Line2).numOfTrain = 99;
    tickets->SetQualification();
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(tickets->purchaseButtons[static_cast<size_t>(i)]->enabled);
        EXPECT_TRUE(tickets->LessTrainImages[static_cast<size_t>(i)]->activeSelf());
    }
    D(Line::Line2).numOfTrain = 100;
    tickets->SetQualification();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(tickets->purchaseButtons[static_cast<size_t>(i)]->enabled);
        EXPECT_FALSE(tickets->LessTrainImages[static_cast<size_t>(i)]->activeSelf());
    }
    // Line 1 has no line before it: its buttons are left alone.
    auto* first = Tickets(Line::Line1);
    first->purchaseButtons = {holder->AddChild("B1")->AddComponent<engine::Button>()};
    first->purchaseButtons[0]->enabled = true;
    first->SetQualification();
    EXPECT_TRUE(first->purchaseButtons[0]->enabled);
}

TEST_F(ExpansionTicket, TicketColours) {
    auto* colours = Tickets(Line::Line2)->buttonColorManager;
    auto* holder = Root().AddChild("TicketImages");
    colours->expandImgs = {holder->AddChild("0")->AddComponent<engine::Image>(),
                           holder->AddChild("1")->AddComponent<engine::Image>()};
    const PriceData& p = P(Line::Line2);
    SetMoney(0);
    MyAsset::instance->Money(p.TableAmount(p.ExpandPrice()[0]));
    OpenSections(Line::Line2, {1});
    colours->SetColorExpand();
    EXPECT_EQ(colours->expandImgs[1]->color, colours->lineColor);
    EXPECT_EQ(colours->expandImgs[0]->color, engine::Color::White());
    SetMoney(0);
    colours->SetColorExpand(0);
    EXPECT_EQ(colours->expandImgs[0]->color, engine::Color::Gray());
}

// The labels say what the colours mean: an owned ticket is "구매 완료", the others keep their
// label, dark on an affordable white button and faded on a grey one.
TEST_F(ExpansionTicket, TicketLabelsSayOwnedAndStandOutWhenAffordable) {
    auto* colours = Tickets(Line::Line1)->buttonColorManager;
    ASSERT_GE(colours->expandImgs.size(), 3u);
    auto label = [&](size_t s) { return colours->expandImgs[s]->gameObject->GetComponent<engine::Text>(); };
    ASSERT_NE(label(0), nullptr);
    const PriceData& p = P(Line::Line1);
    MyAsset::instance->Money(p.TableAmount(p.ExpandPrice()[0]));
    OpenSections(Line::Line1, {1});
    colours->SetColorExpand();
    ASSERT_FALSE(L(Line::Line1)->SectionExpanded(0));
    EXPECT_EQ(label(1)->text, "구매 완료");
    EXPECT_EQ(label(0)->text, "구입");
    const engine::Color affordable = label(0)->color;
    SetMoney(0);
    colours->SetColorExpand(0);
    EXPECT_EQ(label(0)->text, "구입");
    EXPECT_GT(label(0)->color.r, affordable.r + 0.3f);  // faded: far lighter than the dark type
}

TEST_F(ExpansionTicket, RecentlyOpenedLineMeasuresProgress) {
    EXPECT_EQ(LineManager::instance->GetRecentlyOpenedLine(), Line::Line1);
    OpenSections(Line::Line1, {1});
    EXPECT_EQ(LineManager::instance->GetRecentlyOpenedLine(), Line::Line1);
    OpenSections(Line::Busan2, {0});
    OpenSections(Line::Line5, {0});
    EXPECT_EQ(LineManager::instance->GetRecentlyOpenedLine(), Line::Busan2);
    OpenSections(Line::Gyeonggang, {0});
    EXPECT_EQ(LineManager::instance->GetRecentlyOpenedLine(), Line::Gyeonggang);
}

}  // namespace

namespace {

// A saved line record shorter than the line's tables (an older or damaged file) is filled up
// when loaded: the ticket opens what it charges for, once, and a completed section connects.
TEST_F(ExpansionTicket, ShortSavedRecordIsFilledUpAtLoad) {
    const Line l = Line::Line3;
    const PriceData& p = P(l);
    ASSERT_GE(p.Sections().size(), 3u);
    D(l).sectionExpanded = MakeArray<bool>(1);
    D(l).hasAllStations = MakeArray<bool>(0);
    D(l).connected = std::nullopt;
    Call("DataManager.SaveAll()");
    Boot();
    EXPECT_NE(
        std::find_if(traces.begin(), traces.end(),
                     [](const std::string& t) { return t.find("record of line 2 was shorter") != std::string::npos; }),
        traces.end());
    SetMoney(0, 1000);
    LargeVariable before = Money();
    Buy(l, 2);
    Buy(l, 2);
    EXPECT_TRUE(L(l)->SectionExpanded(2));
    EXPECT_EQ((before - Money()).Compare(p.TableAmount(p.ExpandPrice()[2])), 0);  // charged once

    const Section sec = p.Sections()[2];
    for (int i = sec.from; i <= sec.to; ++i) LineCollection::Set(D(l).hasStation, i, true);
    L(l)->CheckHasAllStations();
    EXPECT_TRUE(L(l)->HasAllStations(2));
}

}  // namespace
