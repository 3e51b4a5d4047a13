#include "economy/AmountText.h"
#include "network/ButtonColorManager.h"
#include "network/NetworkFixture.h"
#include "platform/AudioSource.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace {

const char* kClosed = "해당 노선확장권을 먼저 구매하여주십시오.";
const char* kShort = "돈이 부족하여 일부 구간 구매가 누락되었습니다.";
const char* kAllBought = "구매 가능한 역을 모두 구매하였습니다.";

class StationPurchase : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        for (Line l : {Line::Line1, Line::Line2, Line::Bundang, Line::SuinBundang}) ClearLine(l);
    }
    // Finds a section of exactly `slots` slots on the line.
    int SectionOf(Line line, int slots) {
        const auto& s = P(line).Sections();
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i].to - s[i].from + 1 == slots) return static_cast<int>(i);
        return -1;
    }
    LargeVariable StationPrice(Line line) { return P(line).TableAmount(P(line).StationPrice()); }
};

TEST_F(StationPurchase, SectionPurchaseStopsBuyingWhenTheMoneyRunsOut) {
    const int s = SectionOf(Line::Line1, 3);
    ASSERT_GE(s, 0);
    const Section sec = P(Line::Line1).Sections()[static_cast<size_t>(s)];
    OpenSections(Line::Line1, {s});
    auto* ps = Stations(Line::Line1);
    ps->purchaseSound = Root().AddChild("Sound")->AddComponent<engine::AudioSource>();
    ps->purchaseSound->clip = "purchase.wav";
    const int stationsBefore = MyAsset::instance->NumOfStations();
    MyAsset::instance->Money(StationPrice(Line::Line1) + StationPrice(Line::Line1));
    backend.sounds.clear();

    ps->OpenCheck(s);
    ASSERT_EQ(LineManager::instance->currentLine, Line::Line1);
    size_t mark = Mark();
    LineManager::instance->StationPurchaseConfirm();

    EXPECT_FALSE(LineManager::instance->currentLine.has_value());
    EXPECT_TRUE(L(Line::Line1)->HasStation(sec.from));
    EXPECT_TRUE(L(Line::Line1)->HasStation(sec.from + 1));
    EXPECT_FALSE(L(Line::Line1)->HasStation(sec.to));
    EXPECT_EQ(ToastsSince(mark), (std::vector<std::string>{kAllBought, kAllBought, kShort}));
    EXPECT_EQ(MyAsset::instance->NumOfStations(), stationsBefore + 2);
    EXPECT_EQ(Money().Compare(LargeVariable::zero), 0);
    EXPECT_EQ(std::count(backend.sounds.begin(), backend.sounds.end(), "purchase.wav"), 2);
    EXPECT_FALSE(L(Line::Line1)->HasAllStations(s));

    // With the money for the last one the section is complete, and the flag says so.
    MyAsset::instance->Money(StationPrice(Line::Line1));
    ps->OpenCheck(s);
    LineManager::instance->StationPurchaseConfirm();
    EXPECT_TRUE(L(Line::Line1)->HasStation(sec.to));
    EXPECT_TRUE(L(Line::Line1)->HasAllStations(s));
    EXPECT_EQ(LastToast(), kAllBought);

    // A complete section buys nothing and says nothing.
    mark = Mark();
    ps->OpenCheck(s);
    LineManager::instance->StationPurchaseConfirm();
    EXPECT_TRUE(ToastsSince(mark).empty());
}

TEST_F(StationPurchase, ClosedSectionSellsNothing) {
    SetMoney(0, 100);
    auto* ps = Stations(Line::Line1);
    ps->OpenCheck(0);
    LineManager::instance->StationPurchaseConfirm();
    EXPECT_EQ(LastToast(), kClosed);
    EXPECT_FALSE(L(Line::Line1)->HasStation(0));
    EXPECT_EQ(Money().Compare(LargeVariable(0, 100)), 0);
    ps->IDVOpenCheck(3);
    LineManager::instance->IDVStationPurchaseConfirm();
    EXPECT_EQ(LastToast(), kClosed);
    EXPECT_FALSE(L(Line::Line1)->HasStation(3));
}

TEST_F(StationPurchase, BundangSectionMarksTheSharedSuinBundangSlotsButSingleStationsDoNot) {
    SetMoney(0, 1000);
    const Section first = P(Line::Bundang).Sections()[0];
    OpenSections(Line::Bundang, {0});
    Stations(Line::Bundang)->OpenCheck(0);
    LineManager::instance->StationPurchaseConfirm();
    for (int i = first.from; i <= first.to; ++i) {
        EXPECT_TRUE(L(Line::Bundang)->HasStation(i)) << i;
        EXPECT_TRUE(L(Line::SuinBundang)->HasStation(kSuinBundangSharedOffset + i)) << i;
    }
    EXPECT_FALSE(L(Line::SuinBundang)->HasStation(kSuinBundangSharedOffset - 1));

    const auto& sections = P(Line::Bundang).Sections();
    ASSERT_GE(sections.size(), 2u);
    OpenSections(Line::Bundang, {1});
    const int slot = sections[1].from;
    Stations(Line::Bundang)->IDVOpenCheck(slot);
    LineManager::instance->IDVStationPurchaseConfirm();
    EXPECT_TRUE(L(Line::Bundang)->HasStation(slot));
    EXPECT_FALSE(L(Line::SuinBundang)->HasStation(kSuinBundangSharedOffset + slot));
    EXPECT_EQ(LastToast(), Stations(Line::Bundang)->StationName(slot) + "역을 구매하였습니다.");
}

TEST_F(StationPurchase, DialogsRouteToTheLastOpenedLineAndOnlyOnce) {
    SetMoney(0, 1000);
    OpenSections(Line::Line1, {1});
    OpenSections(Line::Line2, {0});
    Stations(Line::Line1)->OpenCheck(1);
    Stations(Line::Line2)->OpenCheck(0);
    LineManager::instance->StationPurchaseConfirm();
    EXPECT_TRUE(L(Line::Line2)->HasStation(P(Line::Line2).Sections()[0].from));
    EXPECT_FALSE(L(Line::Line1)->HasStation(P(Line::Line1).Sections()[1].to));
    // The dialog was already confirmed: pressing again reaches no line.
    LargeVariable before = Money();
    size_t mark = Mark();
    LineManager::instance->StationPurchaseConfirm();
    LineManager::instance->IDVStationPurchaseConfirm();
    LineManager::instance->StationPurchaseCancel();
    EXPECT_EQ(Money().Compare(before), 0);
    EXPECT_TRUE(ToastsSince(mark).empty());
}

TEST_F(StationPurchase, SingleStationDialogTexts) {
    auto* ps = Stations(Line::Line1);
    ASSERT_EQ(ps->StationName(0), "소요산");
    auto* holder = Root().AddChild("Dialog");
    auto* name = holder->AddChild("Name")->AddComponent<engine::Text>();
    auto* price = holder->AddChild("Price")->AddComponent<engine::Text>();
    auto* sectionPrice = holder->AddChild("SectionPrice")->AddComponent<engine::Text>();
    ps->idvStationNameText = name;
    ps->idvStationPriceText = price;
    ps->stationPrice_text = sectionPrice;
    ps->IDVOpenCheck(0);
    EXPECT_EQ(name->text, "소요산역");
    EXPECT_EQ(price->text, "가격: 250$");
    EXPECT_EQ(ps->TargetSection(), 0);
    ps->IDVOpenCheck(96);
    EXPECT_EQ(ps->TargetSection(), static_cast<int>(P(Line::Line1).Sections().size()) - 1);
    ps->OpenCheck(2);
    EXPECT_EQ(sectionPrice->text, "가격: 각 250$ 씩");
}

// The section dialog says whether buying can happen now and what the rest of the section
// costs in all; its buy button looks locked, short of money, ready or done.
TEST_F(StationPurchase, SectionDialogShowsItsStateAndTheTotal) {
    auto* st = Stations(Line::Line1);
    ASSERT_NE(st->checkBuyImg, nullptr);
    ASSERT_NE(st->checkNote_text, nullptr);
    auto label = [&] { return st->checkBuyImg->gameObject->GetComponent<engine::Text>()->text; };
    const Section& sec = P(Line::Line1).Sections()[1];
    const int stations = sec.to - sec.from + 1;
    const LargeVariable each = P(Line::Line1).TableAmount(P(Line::Line1).StationPrice());

    SetMoney(0);
    st->OpenCheck(1);
    EXPECT_EQ(label(), "잠김");
    EXPECT_EQ(st->checkBuyImg->color, engine::Color::Gray());

    OpenSections(Line::Line1, {1});
    st->OpenCheck(1);
    EXPECT_EQ(label(), "구매");
    EXPECT_EQ(st->checkBuyImg->color, engine::Color::Gray());  // not even one station affordable
    std::string low, high;
    LargeVariable total = each * static_cast<std::uint64_t>(stations);
    EXPECT_NE(st->checkNote_text->text.find("남은 역 " + std::to_string(stations) + "개"), std::string::npos);
    EXPECT_NE(st->checkNote_text->text.find(AmountText::Of(total, false) + "$"), std::string::npos);

    MyAsset::instance->Money(total);
    st->OpenCheck(1);
    EXPECT_NE(st->checkBuyImg->color, engine::Color::Gray());
    st->BuyStation();
    st->OpenCheck(1);
    EXPECT_EQ(label(), "구매 완료");
    EXPECT_EQ(st->checkNote_text->text, "이 구간의 역을 모두 가지고 있습니다.");
}

// The map shows its prices unasked: a station's price under it, and on each section card what
// its missing stations cost together, or that it is locked or complete; they follow purchases.
TEST_F(StationPurchase, MapShowsPricesWithoutAClick) {
    auto* st = Stations(Line::Line1);
    ASSERT_NE(st->mapPriceText, nullptr);
    ASSERT_GT(st->sectionCountTexts.size(), 2u);
    const Section& sec = P(Line::Line1).Sections()[1];
    const int stations = sec.to - sec.from + 1;
    const std::string size = "역 " + std::to_string(stations) + "개 · ";
    OpenSections(Line::Line1, {1});
    st->SetLineMenu(true);
    Wait(0.2);
    const LargeVariable each = StationPrice(Line::Line1);
    EXPECT_EQ(st->mapPriceText->text.rfind("역 하나 " + AmountText::Of(each, false) + "$", 0), 0u)
        << st->mapPriceText->text;
    EXPECT_EQ(st->sectionCountTexts[0]->text.find("확장권 필요") != std::string::npos, true);
    EXPECT_EQ(st->sectionCountTexts[1]->text, size + "남은 " + std::to_string(stations) + "개 " +
                                                  AmountText::Of(each * static_cast<std::uint64_t>(stations), false) +
                                                  "$");
    MyAsset::instance->Money(each * static_cast<std::uint64_t>(stations) * 4u);
    st->OpenCheck(1);
    st->BuyStation();
    Wait(0.2);
    EXPECT_EQ(st->sectionCountTexts[1]->text, size + "모두 보유");
    // Stations bought raise the next price, and the map follows.
    EXPECT_NE(st->mapPriceText->text.find(AmountText::Of(StationPrice(Line::Line1), false) + "$"), std::string::npos);
    st->SetLineMenu(false);
}

TEST_F(StationPurchase, StationListIsLaidOutOnceWithItsHeight) {
    auto* ps = Stations(Line::Line2);
    ps->lineMenu = nullptr;
    ps->idvEasyPurchaseButtons.clear();
    ps->idvEasyPurchaseNameTexts.clear();
    auto* content = Root().AddChild("Content");
    content->rect.sizeDelta = {400, 100};
    content->rect.pivot = {0.5f, 0.5f};
    ps->idvContents = content;
    for (int i = 0; i < 30; ++i) {
        auto* b = content->AddChild("Button" + std::to_string(i));
        b->rect.anchoredPosition = {12, -40};
        ps->idvEasyPurchaseButtons.push_back(b->AddComponent<engine::Image>());
        ps->idvEasyPurchaseNameTexts.push_back(b->AddChild("Name")->AddComponent<engine::Text>());
    }
    LineCollection::Set(D(Line::Line2).hasStation, 2, true);
    ps->SetLineMenu(true);
    EXPECT_FLOAT_EQ(content->rect.sizeDelta.y, 30 * 70 + 10);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, -0.5f * (30 * 70 + 10));
    EXPECT_FLOAT_EQ(ps->idvEasyPurchaseButtons[29]->gameObject->rect.anchoredPosition.y, -40 - 29 * 70);
    EXPECT_FLOAT_EQ(ps->idvEasyPurchaseButtons[29]->gameObject->rect.anchoredPosition.x, 12);
    EXPECT_EQ(ps->idvEasyPurchaseNameTexts[0]->text, ps->StationName(0));
    EXPECT_EQ(ps->idvEasyPurchaseButtons[2]->color, ps->buttonColorManager->lineColor);
    EXPECT_EQ(ps->idvEasyPurchaseButtons[3]->color, engine::Color::White());
    // Opened again after scrolling: nothing moves.
    content->rect.anchoredPosition.y = 500;
    ps->SetLineMenu(true);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 500);
    EXPECT_FLOAT_EQ(ps->idvEasyPurchaseButtons[29]->gameObject->rect.anchoredPosition.y, -40 - 29 * 70);
}

TEST_F(StationPurchase, MapMarksShowOwnership) {
    auto* ps = Stations(Line::Line1);
    ps->stationImgs.clear();
    auto* map = Root().AddChild("Map");
    for (int i = 0; i < 5; ++i) ps->stationImgs.push_back(map->AddChild("M")->AddComponent<engine::Image>());
    LineCollection::Set(D(Line::Line1).hasStation, 1, true);
    ps->LoadColor();
    EXPECT_EQ(ps->stationImgs[1]->color, ps->buttonColorManager->lineColor);
    EXPECT_EQ(ps->stationImgs[0]->color, engine::Color::White());
}

// A save whose arrays are shorter than the line (damaged or old) sells nothing it cannot record.
TEST_F(StationPurchase, ShortRecordIsNotCharged) {
    SetMoney(0, 100);
    OpenSections(Line::Line1, {0});
    D(Line::Line1).hasStation->resize(5);
    Stations(Line::Line1)->OpenCheck(0);
    LineManager::instance->StationPurchaseConfirm();
    LargeVariable five = StationPrice(Line::Line1) * std::uint64_t{5};
    EXPECT_EQ((LargeVariable(0, 100) - Money()).Compare(five), 0);
    D(Line::Line1).hasStation.reset();
    Stations(Line::Line1)->IDVOpenCheck(3);
    LineManager::instance->IDVStationPurchaseConfirm();
    EXPECT_EQ((LargeVariable(0, 100) - Money()).Compare(five), 0);
}

}  // namespace
