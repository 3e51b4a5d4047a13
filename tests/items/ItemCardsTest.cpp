/*
 * Checks the card items from their plain rules up to their effect in a running game. The first
 * group needs no game: card texts, the weighted draw, and how bad settings are replaced. The
 * fixture tests then write counts, points or cards straight into the item manager and its saved
 * record, use, buy or open something, and read the result from the record, the earning factors and
 * the on-screen texts. Tests that rebuild the game look the manager up again before going on.
 */
#include <climits>

#include "economy/MyAsset.h"
#include "economy/TimeMoneyManager.h"
#include "economy/TouchEarning.h"
#include "events/VideoAdHelper.h"
#include "items/ItemManager.h"
#include "items/ItemSettings.h"
#include "state/DataManager.h"
#include "support/GameFixture.h"

namespace {

// A colour card's ability holds the touch factor and then the time factor; a rare card's holds one
// number, the automatic touches per second. The duration is in seconds, the probability is the
// card's share in a draw.
CardAbility Card(std::vector<int> ability, int duration = 30, int probability = 0) {
    return CardAbility{"테스트 카드", duration, std::move(ability), probability, "cards/card_back.svg"};
}

class ItemCards : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Find();
    }
    void Find() {
        im = Manager<ItemManager>("ItemManager");
        ASSERT_TRUE(im);
    }
    // Goes through both families and skips empty slots, so false means that no card at all can be
    // pressed.
    bool AnyCardButtonInteractable() {
        for (auto* b : im->colorCardButtons)
            if (b && b->interactable) return true;
        for (auto* b : im->rareCardButtons)
            if (b && b->interactable) return true;
        return false;
    }
    ItemManager* im = nullptr;
};

TEST(ItemCardRules, DescriptionsFollowTheAbilities) {
    // A factor of 1 changes nothing and is left out of the text: {3, 1} mentions touches and {1,
    // 2} time. When both exceed 1 the two parts are joined over a line break.
    struct Case {
        std::vector<int> ability;
        std::string text;
    } cases[] = {
        {{3, 1}, "60초 동안 터치형 수익 3배 증가"},
        {{1, 2}, "60초 동안 시간형 수익 2배 증가"},
        {{2, 2}, "60초 동안 터치형 수익 2배 및\n시간형 수익2배 증가"},
        {{2, 1}, "60초 동안 터치형 수익 2배 증가"},
    };
    for (auto& c : cases) EXPECT_EQ(ItemManager::ColorDescription(Card(c.ability, 60)), c.text);
    EXPECT_EQ(ItemManager::RareDescription(Card({5}, 10)), "10초 동안 1초 당 5회 자동 터치");
}

TEST(ItemCardRules, DrawWalksTheRunningSumAndFallsBackToTheFirstCard) {
    // The running sums are 50, 80, 95, 100 and 100. A roll takes the first card whose sum is above
    // it, so 79 gives card 1 and 80 gives card 2, and the last card, with probability 0, is not
    // drawn.
    std::vector<CardAbility> full = {Card({1, 1}, 1, 50), Card({1, 1}, 1, 30), Card({1, 1}, 1, 15), Card({1, 1}, 1, 5),
                                     Card({1, 1}, 1, 0)};
    int expected[100];
    for (int r = 0; r < 100; ++r) expected[r] = r < 50 ? 0 : r < 80 ? 1 : r < 95 ? 2 : 3;
    for (int r = 0; r < 100; ++r) EXPECT_EQ(ItemManager::DrawCard(full, r), expected[r]) << r;

    // These sums stop at 80. Rolls 80 to 99 match no card and give card 0, which is thus drawn for
    // 60 rolls out of 100.
    std::vector<CardAbility> short80 = {Card({1, 1}, 1, 40), Card({1, 1}, 1, 40)};
    EXPECT_EQ(ItemManager::DrawCard(short80, 39), 0);
    EXPECT_EQ(ItemManager::DrawCard(short80, 79), 1);
    for (int r = 80; r < 100; ++r) EXPECT_EQ(ItemManager::DrawCard(short80, r), 0) << r;
}

TEST(ItemCardRules, SettingsRefuseABadCardListAndKeepTheBuiltInOne) {
    const std::string file = std::string(METRO_BINARY_DIR) + "/items-bad.json";
    FILE* f = std::fopen(file.c_str(), "w");
    // The card list and the prices are bad, the purchase amounts good. A refused setting is
    // replaced whole and adds one error: the prices 1 and 3 go along with the -2, while 2, 4, 6
    // are kept.
    std::fputs(R"({"colorCardAbilities": {"value": [{"name": "x", "duration": 0, "ability": [1, 1], "probability": 5,
                   "cardSprite": "a.svg"}]},
                   "rarePackPrices": {"value": [1, -2, 3]}, "purchaseAmounts": {"value": [2, 4, 6]}})",
               f);
    std::fclose(f);
    std::vector<std::string> errors;
    ItemSettings s = ItemSettings::Load(file, &errors);
    ItemSettings builtIn;
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(s.colorCardAbilities.size(), 5u);
    EXPECT_EQ(s.colorCardAbilities[0].name, builtIn.colorCardAbilities[0].name);
    EXPECT_EQ(s.rarePackPrices, builtIn.rarePackPrices);
    EXPECT_EQ(s.purchaseAmounts, (std::vector<int>{2, 4, 6}));
}

TEST(ItemCardRules, ShippedDataLoadsCleanAndEachFamilySumsTo100) {
    std::vector<std::string> errors;
    ItemSettings s = ItemSettings::Load(Game::DefaultResourceDir() + "/items.json", &errors);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    int colour = 0, rare = 0;
    for (auto& c : s.colorCardAbilities) colour += c.probability;
    for (auto& c : s.rareCardAbilities) rare += c.probability;
    EXPECT_EQ(colour, 100);
    EXPECT_EQ(rare, 100);
    EXPECT_EQ(s.rareCardAbilities.size(), 6u);
}

TEST_F(ItemCards, ColourCardBoostsThenRestoresTheFactorExactly) {
    im->colorCardAbilities[0] = Card({3, 2}, 10);
    TouchEarning::passengerRandomFactor = 70;
    TouchEarning::randomSetTime = 5;
    auto* time = Manager<TimeMoneyManager>("TimeMoneyManager");
    (*im->itemData->cardAmounts)[0] = 2;

    im->UseColorCard(0);
    EXPECT_TRUE(im->itemActived);
    // 70 x 3 = 210 for touches, and the second ability number, 2, becomes the time factor.
    EXPECT_EQ(TouchEarning::passengerRandomFactor, 210u);
    EXPECT_EQ(time->CardFactor(), 2u);
    // The 5 seconds grow by the card's 10.
    EXPECT_EQ(TouchEarning::randomSetTime, 15);
    EXPECT_FALSE(AnyCardButtonInteractable());
    EXPECT_EQ(Query("ItemManager.colorCardAmountTexts[0]"), "1개");
    EXPECT_TRUE(im->cardTimer->gameObject->activeInHierarchy());

    // A second card cannot join a running one, whatever calls it.
    im->UseColorCard(0);
    im->UseRareCard(0);
    // The refused card is not spent: two were held and one was used.
    EXPECT_EQ((*im->itemData->cardAmounts)[0], 1);
    EXPECT_EQ(TouchEarning::passengerRandomFactor, 210u);

    Wait(5);
    // Half of the 10 seconds are gone, so the timer image stands near 0.5; the tolerance allows
    // for waits that end on a frame.
    EXPECT_NEAR(im->cardTimerImg->fillAmount, 0.5f, 0.02f);
    EXPECT_EQ(Query("ItemManager.cardTimeLeftText"), "5초");  // the time left shows on the card
    Wait(5.2);
    EXPECT_FALSE(im->itemActived);
    EXPECT_EQ(TouchEarning::passengerRandomFactor, 70u);
    EXPECT_EQ(time->CardFactor(), 1u);
    EXPECT_TRUE(AnyCardButtonInteractable());
    EXPECT_FALSE(im->cardTimer->gameObject->activeInHierarchy());
}

TEST_F(ItemCards, ALongCardShowsItsTimeLeftInMinutes) {
    im->colorCardAbilities[0] = Card({3, 2}, 600);
    (*im->itemData->cardAmounts)[0] = 1;
    im->UseColorCard(0);
    // About 589.95 seconds are left, shown as 590 = 9 x 60 + 50.
    Wait(10.05);
    EXPECT_EQ(Query("ItemManager.cardTimeLeftText"), "9분 50초");
}

TEST_F(ItemCards, UsingACardNotHeldOnlyTellsSo) {
    im->UseColorCard(1);
    EXPECT_EQ(LastToast(), im->colorCardAbilities[1].name + "를 보유하고 있지 않습니다.");
    im->UseRareCard(5);
    EXPECT_EQ(LastToast(), im->rareCardAbilities[5].name + "를 보유하고 있지 않습니다.");
    im->UseColorCard(9);  // not a card: nothing
    EXPECT_FALSE(im->itemActived);
}

TEST_F(ItemCards, RareCardTouchesByItselfWithoutTrippingTheMacroTest) {
    // 5 touches a second for 10 seconds make 50, allowed to miss by one; the other card makes 10 x
    // 60 = 600.
    im->rareCardAbilities[2] = Card({5}, 10);
    im->rareCardAbilities[3] = Card({10}, 60);
    (*im->itemData->rareCardAmounts)[2] = 1;
    (*im->itemData->rareCardAmounts)[3] = 1;
    std::uint64_t before = MyAsset::instance->MoneyLow();
    im->UseRareCard(2);
    // Waits end on frame boundaries, so the 50 touches take a little longer than 10 s.
    Wait(12);
    // One dollar a touch and no income per second in a new game.
    auto touches = static_cast<int>(MyAsset::instance->MoneyLow() - before);
    EXPECT_GE(touches, 49);
    EXPECT_LE(touches, 51);
    EXPECT_FALSE(im->itemActived);

    // Six hundred touches at an even rhythm: the player's macro test must not blame them.
    im->UseRareCard(3);
    Wait(75);
    EXPECT_EQ(Query("MacroDetector.warnObj"), "inactive");
}

TEST_F(ItemCards, PacksAreBoughtWithPointsOnlyWhenThereAreEnough) {
    im->CardPoint(500);
    // PurchasePack takes no product, so the check panel opened just before decides what is bought.
    // Option 1 is five packs: 1,350 points for rare ones, out of reach with 500, and 450 for
    // colour ones, which leaves 50.
    im->OpenRarePackPurchaseCheck(1);
    EXPECT_EQ(Query("ItemManager.productText"), "제품: 레어 카드팩");
    EXPECT_EQ(Query("ItemManager.amountText"), "수량: 5개");
    EXPECT_EQ(Query("ItemManager.priceText"), "가격: 1,350P");
    EXPECT_EQ(Query("ItemManager.purchaseCheckMenu"), "active");
    im->PurchasePack(true);
    EXPECT_EQ(LastToast(), "카드 포인트가 부족합니다.");
    EXPECT_EQ(im->CardPoint(), 500);
    EXPECT_EQ(im->RarePackAmount(), 0);
    EXPECT_EQ(Query("ItemManager.purchaseCheckMenu"), "inactive");

    im->OpenColorPackPurchaseCheck(1);
    im->PurchasePack(true);
    EXPECT_EQ(LastToast(), "컬러 카드팩 5개를 구매하였습니다.");
    EXPECT_EQ(im->CardPoint(), 50);
    EXPECT_EQ(im->ColorPackAmount(), 5);
    EXPECT_EQ(Query("ItemManager.cardPointText"), "50P");
    EXPECT_EQ(Query("ItemManager.colorPackAmountText[0]"), "5개");
    EXPECT_EQ(Query("ItemManager.colorPackAmountText[1]"), "현재 5개 보유 중");
    EXPECT_EQ(Query("ItemManager.colorPackAmountText[2]"), "현재 5개 보유 중");

    im->OpenColorPackPurchaseCheck(0);
    im->PurchasePack(false);  // cancelled: nothing spent
    EXPECT_EQ(im->CardPoint(), 50);
    EXPECT_EQ(Query("ItemManager.purchaseCheckMenu"), "inactive");
}

TEST_F(ItemCards, OpeningSpendsThePackOnlyWhenTheAnimationEnds) {
    // With no pack the open button is grey; with one it has its colour again.
    auto openColour = [&] { return im->colorOpenButtons[0]->gameObject->GetComponent<engine::Image>()->color; };
    EXPECT_EQ(openColour(), engine::Color::Gray());
    im->ColorPackAmount(1);
    EXPECT_NE(openColour(), engine::Color::Gray());
    im->ColorPackAmount(0);
    EXPECT_EQ(openColour(), engine::Color::Gray());
    im->OpenColorPack();
    EXPECT_EQ(LastToast(), "컬러 카드팩을 보유하고 있지 않습니다.");
    im->OpenRarePack();
    EXPECT_EQ(LastToast(), "레어 카드팩을 보유하고 있지 않습니다.");

    im->ColorPackAmount(2);
    im->SetMenuOn(3);
    im->OpenColorPack();
    EXPECT_EQ(Query("ItemManager.colorCardPackOpenImgs[1]"), "active");
    EXPECT_EQ(Query("ItemManager.colorOpenButtons[0]"), "enabled, not interactable");
    im->OpenColorPack();  // a second press during the opening opens nothing more
    // The opening ends between 0.5 and 1.5 seconds after the press; the pack is taken and the card
    // given by then, not at the press.
    Wait(0.5);
    EXPECT_EQ(im->ColorPackAmount(), 2);
    Wait(1.0);
    EXPECT_EQ(im->ColorPackAmount(), 1);
    // Any card may come out, so the counts are summed instead of looking at one of them.
    int cards = 0;
    for (int n : *im->itemData->cardAmounts) cards += n;
    EXPECT_EQ(cards, 1);
    EXPECT_EQ(Query("ItemManager.colorResultCardImg"), "1,1,1,1");
    EXPECT_NE(Query("ItemManager.colorResultDescText").find("초 동안"), std::string::npos);
    EXPECT_EQ(Query("ItemManager.colorOpenButtons[0]"), "enabled, interactable");
    EXPECT_EQ(Query("ItemManager.colorCardPackOpenImgs[0]"), "active");

    // A restart in the middle of an opening keeps the pack: nothing is lost or given twice.
    im->OpenColorPack();
    Wait(0.3);
    Call("DataManager.SaveAll()");
    game.Rebuild();
    Find();
    // The save was made before the second pack was taken, so that pack and the one earlier card
    // come back.
    EXPECT_EQ(im->ColorPackAmount(), 1);
    cards = 0;
    for (int n : *im->itemData->cardAmounts) cards += n;
    EXPECT_EQ(cards, 1);
}

TEST_F(ItemCards, NavigationShowsAndHidesEachPanel) {
    const char* menus[] = {"ItemManager.cardPackMenu",         "ItemManager.purchaseMenu",
                           "ItemManager.purchaseMenu",         "ItemManager.openCardPackMenus[0]",
                           "ItemManager.openCardPackMenus[1]", "ItemManager.cardHelpMenu"};
    // Keys 1 and 2 open the same purchase panel with a different product page, and both are closed
    // with key 1.
    for (int k = 0; k < 6; ++k) {
        im->SetMenuOn(k);
        EXPECT_EQ(Query(menus[k]), "active") << k;
        if (k == 1) {
            EXPECT_EQ(Query("ItemManager.purchaseTypeObjs[0]"), "active");
        }
        if (k == 2) {
            EXPECT_EQ(Query("ItemManager.purchaseTypeObjs[1]"), "active");
            EXPECT_EQ(Query("ItemManager.purchaseTypeObjs[0]"), "inactive");
        }
        im->SetMenuOff(k == 2 ? 1 : k);
        if (k != 0) {
            EXPECT_EQ(Query(menus[k]), "inactive") << k;
        }
    }
    im->SetMenuOn(0);
    im->SetMenuOff(2);  // not a key: the panel stays
    EXPECT_EQ(Query("ItemManager.cardPackMenu"), "active");
}

TEST_F(ItemCards, DamagedCountsAreRepairedAtLoadAndOldColourListsWidened) {
    // Four counts stand for an old list: the load turns -2 into 0 and appends a 0 for the fifth
    // colour card.
    im->itemData->cardAmounts = std::vector<int32_t>{1, -2, 3, 4};
    im->itemData->rareCardAmounts.reset();
    im->itemData->cardPoint = -70;
    im->itemData->silverCardAmount = 3;
    // The damage must be saved before the rebuild, and the traces are cleared so that messages
    // from before it are not counted.
    Call("DataManager.SaveAll()");
    traces.clear();
    game.Rebuild();
    Find();
    EXPECT_EQ(*im->itemData->cardAmounts, (std::vector<int32_t>{1, 0, 3, 4, 0}));
    EXPECT_EQ(*im->itemData->rareCardAmounts, std::vector<int32_t>(6, 0));
    EXPECT_EQ(im->CardPoint(), 0);
    EXPECT_EQ(im->ColorPackAmount(), 3);
    int logs = 0;
    for (auto& t : traces)
        if (t.find("item record") != std::string::npos) ++logs;
    EXPECT_EQ(logs, 2);
    EXPECT_EQ(Query("ItemManager.colorCardAmountTexts[4]"), "0개");
}

// Points and counts near the top of their range stay there instead of wrapping below zero.
TEST_F(ItemCards, PointsAndCountsStopAtTheTopOfTheirRange) {
    constexpr int32_t kTop = INT32_MAX;
    auto* ads = Manager<VideoAdHelper>("VideoAdHelper");
    ASSERT_TRUE(ads);
    // Leaves room for 47 points, less than the 100 the reward pays.
    im->CardPoint(2'147'483'600);
    ads->Reward();
    EXPECT_EQ(im->CardPoint(), kTop);
    EXPECT_EQ(Query("ItemManager.cardPointText"), "2,147,483,647P");
    Call("EventManager.PressKey(2)");  // the recommendation's 350P
    EXPECT_EQ(im->CardPoint(), kTop);

    // Packs that could not be held are not sold: the points stay.
    im->ColorPackAmount(kTop - 2);
    im->OpenColorPackPurchaseCheck(1);  // 5 packs
    // kTop - 2 + 5 would pass the limit by 3, so the whole purchase is refused, not cut to fit.
    im->PurchasePack(true);
    EXPECT_EQ(im->ColorPackAmount(), kTop - 2);
    EXPECT_EQ(im->CardPoint(), kTop);

    // Every card of the family held as often as it can be: the drawn one stays at the top.
    im->RarePackAmount(1);
    // With all six at the top, the result does not depend on which card is drawn; the pack is
    // still spent.
    im->RareCardAmounts(std::vector<int32_t>(6, kTop));
    im->OpenRarePack();
    Wait(2);
    EXPECT_EQ(im->RarePackAmount(), 0);
    EXPECT_EQ(*im->itemData->rareCardAmounts, std::vector<int32_t>(6, kTop));
}

}  // namespace
