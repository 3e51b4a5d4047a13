#include "network/ButtonColorManager.h"
#include "network/NetworkFixture.h"
#include "shell/MenuBadges.h"

namespace {

class MenuBadgesTest : public NetworkFixture {
protected:
    MenuBadges* Badges() { return Manager<MenuBadges>("MenuBadges"); }
};

// Marks follow what can be bought now: none without money, the matching ones with it, and
// they go again when the money is spent, within a second.
TEST_F(MenuBadgesTest, MarksFollowWhatCanBeBoughtNow) {
    auto* b = Badges();
    ASSERT_EQ(b->badges.size(), static_cast<size_t>(MenuBadges::kEntries));
    ASSERT_EQ(b->lines.size(), static_cast<size_t>(kLineCount));
    for (int i = 0; i < kLineCount; ++i) ClearLine(static_cast<Line>(i));
    SetPassengers(1, 1'000'000'000);
    SetMoney(0);
    Call("MenuBadges.Refresh()");  // the lines changed under it without a purchase
    Wait(1.1);
    for (int e = 0; e < MenuBadges::kEntries; ++e) EXPECT_FALSE(b->Shown(static_cast<MenuBadges::Entry>(e))) << e;

    // Line 1 with one section open and room for trains: stations and trains can be bought.
    OpenSections(Line::Line1, {1});
    Call("MenuBadges.Refresh()");
    // Income raises the money: the marks follow without a full look.
    SetMoney(0, 1000);
    Wait(1.1);
    EXPECT_TRUE(b->Shown(MenuBadges::Stations));
    EXPECT_TRUE(b->Shown(MenuBadges::Trains));
    EXPECT_TRUE(b->Shown(MenuBadges::Tickets));
    EXPECT_FALSE(b->Shown(MenuBadges::Connections));  // no section has all its stations yet

    SetMoney(0);
    Wait(1.1);
    EXPECT_FALSE(b->Shown(MenuBadges::Stations));
    EXPECT_FALSE(b->Shown(MenuBadges::Trains));
}

}  // namespace
