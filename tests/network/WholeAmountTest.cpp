// Plain table prices of 10^16 or more (late plain-unit lines) are whole amounts everywhere:
// the affordability colour agrees with the purchase, and texts keep their 경 part.
#include "network/ButtonColorManager.h"
#include "network/NetworkFixture.h"

namespace {

class WholeAmounts : public NetworkFixture {
protected:
    ButtonColorManager* Colours(Line l) {
        for (auto& c : Root().Find("Managers")->children())
            if (auto* b = c->GetComponent<ButtonColorManager>(); b && b->lineCollection == L(l)) return b;
        return nullptr;
    }
    void OwnSection(Line l, int s) {
        const Section sec = P(l).Sections()[static_cast<size_t>(s)];
        for (int i = sec.from; i <= sec.to; ++i) LineCollection::Set(D(l).hasStation, i, true);
    }
};

TEST_F(WholeAmounts, PlainPricesPastTheSplitAreNotAffordableWithLess) {
    const Line l = Line::Daegu2;
    ClearLine(l);
    OwnSection(l, 0);
    const PriceData& p = P(l);
    ASSERT_FALSE(p.IsLargeUnit());
    const std::uint64_t ticket = p.ExpandPrice()[2], connect = p.ConnectPrice()[0];
    ASSERT_GE(ticket, 10'000'000'000'000'000ULL);
    ASSERT_GE(connect, 10'000'000'000'000'000ULL);
    auto* bc = Colours(l);
    ASSERT_NE(bc, nullptr);
    auto colours = [&] {
        bc->SetColorExpand(2);
        bc->SetColorConnection(0);
        return std::make_pair(bc->expandImgs[2]->color, bc->connectImgs[0]->color);
    };
    struct Case {
        LargeVariable money;
        bool ticketOk, connectOk;
    } cases[] = {
        {LargeVariable(0, 1), false, false},  // 1경: below both
        {LargeVariable(ticket % 10'000'000'000'000'000ULL, ticket / 10'000'000'000'000'000ULL), true, false},
        {LargeVariable(0, 100), true, true},
    };
    for (auto& c : cases) {
        MyAsset::instance->Money(c.money);
        auto [t, k] = colours();
        EXPECT_EQ(t, c.ticketOk ? engine::Color::White() : engine::Color::Gray()) << c.money.highUnit;
        EXPECT_EQ(k, c.connectOk ? engine::Color::White() : engine::Color::Gray()) << c.money.highUnit;
    }
    // The amount charged is the same whole amount.
    LargeVariable whole = p.TableAmount(ticket);
    EXPECT_LT(whole.lowUnit, 10'000'000'000'000'000ULL);
    EXPECT_EQ(whole.highUnit * 10'000'000'000'000'000ULL + whole.lowUnit, ticket);
}

TEST_F(WholeAmounts, StatusIncomeKeepsItsHighPart) {
    const Line l = Line::Incheon2;
    for (size_t s = 0; s < 4; ++s) LineCollection::Set(D(l).connected, static_cast<int>(s), true);
    const auto& tm = P(l).ConnectTimeMoney();
    ASSERT_FALSE(P(l).ConnectTMLargeUnit());
    ASSERT_EQ(tm[0] + tm[1] + tm[2] + tm[3], 24'166'666'666'666'666ULL);
    Call("LineStatus[" + std::to_string(static_cast<int>(l)) + "].SetStatus()");
    EXPECT_EQ(Query("LineStatus[" + std::to_string(static_cast<int>(l)) + "].statusTexts[0]"), "2경4166조$");
}

}  // namespace
