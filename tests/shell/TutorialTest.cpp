#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PriceData.h"
#include "platform/RectLayout.h"
#include "shell/TutorialManager.h"
#include "state/LineData.h"
#include "support/GameFixture.h"

namespace {

class Tutorial : public GameFixture {
protected:
    TutorialManager* tm() { return TutorialManager::instance; }
    std::string Group(int g) { return Query("TutorialManager.tutorialgroups[" + std::to_string(g) + "]"); }
    std::string Page(int i) { return Query("TutorialManager.basicTutorials[" + std::to_string(i) + "]"); }
    std::uint64_t Money() { return MyAsset::instance->MoneyLow(); }
    int Trains() { return LineManager::instance->lineCollections[0]->lineData->numOfTrain; }
    void Restart() {
        Call("DataManager.SaveAll()");
        engine::Engine::Get().DestroyScene();
        Boot();
    }
    // A new process on the same data folder, as a player quitting and starting again.
    void Relaunch() {
        game.Relaunch(60);
        game.HandleRequests();
    }
    // The skip control and its one question, answered yes.
    void Skip() {
        Call("TutorialManager.TutorialExit()");
        Call("MessageManager.CommonCheckResult(true)");
    }
    engine::GameObject* RentPanel() { return engine::Engine::Get().root().Find("Canvas/Panels/Rent"); }
    engine::GameObject* BankPanel() { return engine::Engine::Get().root().Find("Canvas/Panels/Bank"); }
};

TEST_F(Tutorial, ANewGameWalksTheBasicPagesWithTheirGrantsAndEndsOnce) {
    ASSERT_EQ(Group(0), "active");
    ASSERT_EQ(Group(1), "active");
    EXPECT_EQ(Page(0), "active");
    EXPECT_GT(tm()->basicTutorials.size(), 8u);
    std::uint64_t start = Money();
    Call("TutorialManager.ProceedBasicTutorial()");  // to the gift page
    Call("TutorialManager.ProceedBasicTutorial()");  // the gift: page 2 comes 0.2 s later
    Call("TutorialManager.ProceedBasicTutorial()");  // a second press meanwhile does nothing
    EXPECT_EQ(Page(1), "active");
    Wait(0.3);
    EXPECT_EQ(tm()->tutorialStep, 2);
    EXPECT_EQ(Money(), start + 1300);
    EXPECT_EQ(Query("TutorialManager.openMainMenuButton"), "inactive");

    // The train page keeps a first-time player buying until the passenger limit.
    int bought = 0;
    while (tm()->tutorialStep == 2 && bought < 20) {
        Call("PurchaseTrainManager[0].PurchaseTrain()");
        Call("TutorialManager.BuyTrainTutorial()");
        ++bought;
    }
    EXPECT_EQ(tm()->tutorialStep, 3);
    EXPECT_GE(bought, 1);
    EXPECT_GE(Trains(), 1);

    // The touching page: the 10th touch stays, the 11th moves on.
    for (int i = 0; i < 10; ++i) Call("TutorialManager.BasicTutoralTouch()");
    EXPECT_EQ(tm()->tutorialStep, 3);
    Call("TutorialManager.BasicTutoralTouch()");
    EXPECT_EQ(tm()->tutorialStep, 4);

    std::uint64_t before = Money();
    Call("TutorialManager.ProceedBasicTutorial()");
    Call("TutorialManager.ProceedBasicTutorial()");
    EXPECT_EQ(tm()->tutorialStep, 6);
    EXPECT_EQ(Money(), before + 5000);
    EXPECT_EQ(Query("TutorialManager.basicTutorialMenus[0]"), "inactive");
    EXPECT_EQ(Query("TutorialManager.basicTutorialMenus[2]"), "active");
    Call("TutorialManager.ProceedBasicTutorial()");
    Call("TutorialManager.ProceedBasicTutorial()");
    EXPECT_EQ(Money(), before + 15000);
    EXPECT_EQ(Query("TutorialManager.basicTutorialMenus[2]"), "inactive");
    while (Group(1) == "active") Call("TutorialManager.ProceedBasicTutorial()");
    EXPECT_EQ(Group(0), "inactive");
    EXPECT_FALSE(tm()->NotTutorialPlayed());

    // Saved at the end: a restart does not start it again.
    engine::Engine::Get().DestroyScene();
    Boot();
    EXPECT_EQ(Group(1), "inactive");
}

TEST_F(Tutorial, AllGrantsAddUpTo16300) {
    std::uint64_t start = Money();
    while (Group(1) == "active") {
        Call("TutorialManager.ProceedBasicTutorial()");
        Wait(0.3);
    }
    EXPECT_EQ(Money(), start + 16300);
}

TEST_F(Tutorial, SkipMarksTheShownTutorialDone) {
    Skip();
    for (int g = 0; g < 4; ++g) EXPECT_EQ(Group(g), "inactive") << g;
    EXPECT_FALSE(tm()->NotTutorialPlayed());
    EXPECT_FALSE(tm()->rentTutorialPlayed());

    // The rent tutorial comes the first time its panel opens, and never after a skip.
    ASSERT_NE(RentPanel(), nullptr);
    RentPanel()->SetActive(true);
    EXPECT_EQ(Group(2), "active");
    EXPECT_EQ(Query("TutorialManager.rentTutorials[0]"), "active");
    Skip();
    EXPECT_TRUE(tm()->rentTutorialPlayed());
    EXPECT_FALSE(tm()->NotTutorialPlayed());
    RentPanel()->SetActive(false);
    RentPanel()->SetActive(true);
    EXPECT_EQ(Group(2), "inactive");
    Restart();
    RentPanel()->SetActive(true);
    EXPECT_EQ(Group(2), "inactive");
}

TEST_F(Tutorial, RentPagesEndTheRentTutorial) {
    Skip();
    RentPanel()->SetActive(true);
    while (Group(2) == "active") Call("TutorialManager.ProceedRentTutorial()");
    EXPECT_TRUE(tm()->rentTutorialPlayed());
    EXPECT_EQ(Group(0), "inactive");
}

// The panel tutorials' skip button keeps clear of their panel's window, where it hid the
// title bar's corner, and every page's card keeps clear of the skip button.
TEST_F(Tutorial, PanelTutorialsSkipButtonLeavesThePanelFree) {
    using engine::RectLayout;
    Skip();
    auto& root = engine::Engine::Get().root();
    for (auto [panel, group] : {std::pair{"Rent", "Rent"}, std::pair{"Bank", "Bank"}}) {
        root.Find(std::string("Canvas/Panels/") + panel)->SetActive(true);
        auto* skip = root.Find(std::string("Canvas/Popups/") + group + "/Skip");
        auto* window = root.Find(std::string("Canvas/Panels/") + panel + "/Window");
        ASSERT_TRUE(skip && window) << panel;
        ASSERT_TRUE(skip->activeInHierarchy()) << panel;
        const RectLayout::Rect b = RectLayout::World(*skip);
        auto apart = [&b](const RectLayout::Rect& r) {
            return b.x + b.w <= r.x || r.x + r.w <= b.x || b.y + b.h <= r.y || r.y + r.h <= b.y;
        };
        EXPECT_TRUE(apart(RectLayout::World(*window))) << panel;
        for (auto& page : skip->parent()->children()) {
            if (auto* card = page->Find("Card")) {
                EXPECT_TRUE(apart(RectLayout::World(*card))) << panel << "/" << page->name;
            }
        }
        root.Find(std::string("Canvas/Panels/") + panel)->SetActive(false);
    }
}

TEST_F(Tutorial, BankTutorialAtTheFirstOpeningClosesTheRegistrationAtItsFifthPage) {
    Skip();
    auto* bank = engine::Engine::Get().root().Find("Canvas/Panels/Bank");
    ASSERT_NE(bank, nullptr);
    ASSERT_NE(tm()->bankRegisterMenu, nullptr);
    EXPECT_GT(tm()->bankTutorials.size(), 4u);
    bank->SetActive(true);
    EXPECT_EQ(Group(3), "active");
    tm()->bankRegisterMenu->SetActive(true);
    for (int i = 0; i < 4; ++i) Call("TutorialManager.ProceedBankTutorial()");
    EXPECT_EQ(Query("TutorialManager.bankTutorials[4]"), "active");
    EXPECT_FALSE(tm()->bankRegisterMenu->activeSelf());
    while (Group(3) == "active") Call("TutorialManager.ProceedBankTutorial()");
    EXPECT_FALSE(tm()->NotBankTutorialPlayed());
    Restart();
    engine::Engine::Get().root().Find("Canvas/Panels/Bank")->SetActive(true);
    EXPECT_EQ(Group(3), "inactive");
}

TEST_F(Tutorial, ReplayAsksThenReloadsWithProgressKept) {
    Skip();
    Call("PurchaseTrainManager[0].PurchaseTrain()");
    PlayManager::instance->playData->playTimeMin = 7;
    int trains = Trains();
    Call("TutorialManager.ReTutorial()");
    EXPECT_EQ(Group(1), "inactive");  // only asked so far
    Call("MessageManager.CommonCheckResult(true)");
    Wait(0.1);
    EXPECT_EQ(Group(1), "active");
    EXPECT_EQ(Page(0), "active");
    EXPECT_EQ(Trains(), trains);
    EXPECT_EQ(PlayManager::instance->playData->playTimeMin, 7);
}

// Quitting half-way and starting again goes on from the page left, and pays no gift twice:
// ten relaunches on the gift pages give exactly the 16300 of one walk through.
TEST_F(Tutorial, ARelaunchContinuesWhereItStoppedAndNeverPaysAGiftTwice) {
    std::uint64_t start = Money();
    Call("TutorialManager.ProceedBasicTutorial()");
    Call("TutorialManager.ProceedBasicTutorial()");
    Wait(0.3);
    ASSERT_EQ(tm()->tutorialStep, 2);
    ASSERT_EQ(Money(), start + 1300);
    for (int i = 0; i < 3; ++i) Relaunch();
    EXPECT_EQ(Group(1), "active");
    EXPECT_EQ(tm()->tutorialStep, 2);
    EXPECT_EQ(Page(2), "active");
    EXPECT_EQ(Page(0), "inactive");
    EXPECT_EQ(Query("TutorialManager.openMainMenuButton"), "inactive");
    EXPECT_EQ(Money(), start + 1300);

    // Past the 5000 page, cut short there, again and again.
    tm()->tutorialStep = 5;
    Call("TutorialManager.ProceedBasicTutorial()");
    ASSERT_EQ(tm()->tutorialStep, 6);
    EXPECT_EQ(Money(), start + 6300);
    for (int i = 0; i < 10; ++i) Relaunch();
    EXPECT_EQ(tm()->tutorialStep, 6);
    EXPECT_EQ(Query("TutorialManager.basicTutorialMenus[0]"), "inactive");
    EXPECT_EQ(Money(), start + 6300);

    while (Group(1) == "active") Call("TutorialManager.ProceedBasicTutorial()");
    EXPECT_EQ(Money(), start + 16300);
    Relaunch();
    EXPECT_EQ(Group(1), "inactive");

    // A replay from the options walks the pages again without paying them again.
    Call("TutorialManager.StartTutorialAgain()");
    Wait(0.1);
    ASSERT_EQ(Group(1), "active");
    EXPECT_EQ(Page(0), "active");
    while (Group(1) == "active") {
        Call("TutorialManager.ProceedBasicTutorial()");
        Wait(0.3);
    }
    EXPECT_EQ(Money(), start + 16300);
}

// The skip asks once; a yes still leaves the money to start with (every gift not yet paid,
// so at least the first train), a no leaves the tutorial where it was.
TEST_F(Tutorial, SkippingAsksOnceAndStillPaysTheGiftsToStartWith) {
    std::uint64_t start = Money();
    Call("TutorialManager.TutorialExit()");
    EXPECT_EQ(Group(1), "active");
    EXPECT_TRUE(engine::Engine::Get().root().Find("Canvas/Messages/CommonCheck")->activeSelf());
    Call("MessageManager.CommonCheckResult(false)");
    EXPECT_EQ(Group(1), "active");
    EXPECT_EQ(Money(), start);

    Skip();
    EXPECT_EQ(Group(1), "inactive");
    EXPECT_EQ(Money(), start + 16300);
    auto* line = LineManager::instance->lineCollections[0];
    EXPECT_LE(line->priceData->GetTrainPrice(0).lowUnit, Money());
    Relaunch();
    EXPECT_EQ(Group(1), "inactive");
    EXPECT_EQ(Money(), start + 16300);

    // A skip after the first gift pays only the rest.
    Call("TutorialManager.StartTutorialAgain()");
    Wait(0.1);
    Skip();
    EXPECT_EQ(Money(), start + 16300);
}

// A new game (the save reset) starts the tutorial and its gifts afresh.
TEST_F(Tutorial, ANewGameForgetsThePlaceAndTheGiftsOfTheOldOne) {
    Skip();
    Call("SettingManager.PressKey(2)");
    Call("button_Reset.PressKey(0)");
    Call("button_Reset.PressKey(2)");
    Wait(1);
    ASSERT_EQ(Group(1), "active");
    EXPECT_EQ(Page(0), "active");
    std::uint64_t start = Money();
    Skip();
    EXPECT_EQ(Money(), start + 16300);
}

TEST_F(Tutorial, RentAndBankTutorialsContinueAfterARelaunch) {
    Skip();
    RentPanel()->SetActive(true);
    Call("TutorialManager.ProceedRentTutorial()");
    ASSERT_EQ(tm()->tutorialStep, 1);
    Relaunch();
    RentPanel()->SetActive(true);
    EXPECT_EQ(Group(2), "active");
    EXPECT_EQ(tm()->tutorialStep, 1);
    EXPECT_EQ(Query("TutorialManager.rentTutorials[1]"), "active");
    EXPECT_EQ(Query("TutorialManager.rentTutorials[0]"), "inactive");
    while (Group(2) == "active") Call("TutorialManager.ProceedRentTutorial()");
    RentPanel()->SetActive(false);

    BankPanel()->SetActive(true);
    for (int i = 0; i < 4; ++i) Call("TutorialManager.ProceedBankTutorial()");
    Relaunch();
    tm()->bankRegisterMenu->SetActive(true);
    BankPanel()->SetActive(true);
    EXPECT_EQ(tm()->tutorialStep, 4);
    EXPECT_EQ(Query("TutorialManager.bankTutorials[4]"), "active");
    EXPECT_FALSE(tm()->bankRegisterMenu->activeSelf());
}

}  // namespace
