/*
 * Runs the company's safety and sanitation rules in a booted game and checks the resulting values,
 * money, texts and visible objects. A test sets a value, has the controllers derive a condition
 * level from it, then sends presses or lets game time pass with Wait. The safety level sets what a
 * tap adds to the chase gauge and the chance of solving a crime; the sanitation level decides
 * whether an inspection pays or fines. Rewards and fines are seconds of touching at five touches a
 * second, so expected amounts come from the current money per touch.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "company/Caution_Image_Controller.h"
#include "company/Company_Peace_Controller.h"
#include "company/ConditionSettings.h"
#include "company/Inspect_Sanitory_Controller.h"
#include "company/PeaceManager.h"
#include "company/SanitoryManager.h"
#include "company/button_ManageSubway.h"
#include "company/condition_Sanitory_Controller.h"
#include "economy/CompanyReputationManager.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "economy/TouchEarning.h"
#include "economy/TouchMoneyManager.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "platform/Button.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/RectLayout.h"
#include "state/DataManager.h"
#include "support/GameFixture.h"

namespace {

// Holds pointers to the scene's managers and the shortcuts that put money, touch income and safety
// into a known state. The pointers go stale when the scene is rebuilt, so a test that calls Boot()
// or ReloadScene() must call Find() before using them again.
class Condition : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Past the tutorial, and no peddler: the timed crimes and inspections wait while
        // either is up.
        Call("TutorialManager.SkipTutorial()");
        DataManager::instance->Held<SettingData>()->peddlerEventGameActive = false;
        Find();
    }
    // A failed ASSERT_TRUE leaves only this function. From SetUp that is enough, because gtest
    // then skips the test body, but a test that calls Find() itself runs on after the failure.
    void Find() {
        peace = Manager<Company_Peace_Controller>("Company_Peace_Controller");
        pm = Manager<PeaceManager>("PeaceManager");
        san = Manager<condition_Sanitory_Controller>("condition_Sanitory_Controller");
        sm = Manager<SanitoryManager>("SanitoryManager");
        inspect = Manager<Inspect_Sanitory_Controller>("Inspect_Sanitory_Controller");
        manage = Manager<button_ManageSubway>("button_ManageSubway");
        caution = Manager<Caution_Image_Controller>("Caution_Image_Controller");
        ASSERT_TRUE(peace && pm && san && sm && inspect && manage && caution);
    }
    CompanyData& Company() { return *CompanyReputationManager::instance->companyData; }
    void SetMoney(std::uint64_t low, std::uint64_t high = 0) { MyAsset::instance->Money(LargeVariable(low, high)); }
    LargeVariable Money() { return MyAsset::instance->Money(); }
    // Money per touch `perTouch` (at least 10): the passengers at 100 % and a random factor of
    // 100. The factor is drawn again every minute, so long runs read PerTouch() when they pay.
    void SetTouchMoney(std::uint64_t perTouch) {
        // The limit is ten times the passengers, so it leaves room for the count set next.
        MyAsset::instance->PassengersLimitLow(perTouch * 10);
        MyAsset::instance->PassengersLow(perTouch);
        TouchEarning::passengerRandomFactor = 100;
        // Has to come last: this call recomputes the money per touch from the passengers and the
        // factor set above. A total of 0 also brings the percentage back to 100, undoing
        // reputation won earlier in the test.
        CompanyReputationManager::instance->ReputationValue(0);
    }
    static std::uint64_t PerTouch() { return TouchMoneyManager::touchMoneyLow; }
    // Writes the saved value directly, then lets CheckPeace() derive the condition and the gauge
    // points per tap from it. The chance of success is not covered here: SetCrimePercentage()
    // updates that one.
    void SetPeace(int v) {
        Company().peaceValue = v;
        peace->CheckPeace();
    }
    // Looks the object up below Canvas and asks whether it is really visible, so a hidden parent
    // counts as inactive. A path that does not exist fails the test instead of passing for a
    // hidden object.
    bool Active(const char* path) {
        auto* o = engine::Engine::Get().root().Find(std::string("Canvas/") + path);
        EXPECT_TRUE(o) << path;
        return o && o->activeInHierarchy();
    }
    int Count(const std::string& toast) {
        auto t = Toasts();
        return static_cast<int>(std::count(t.begin(), t.end(), toast));
    }
    // Taps as fast as a hand can (10 a second) until the attempt is over.
    void ChaseToTheEnd() {
        // The bound of 400 rounds, 40 s of game time, ends the loop even if the chase never
        // closes.
        for (int i = 0; i < 400 && Active("Popups/Crime/Window/Chase"); ++i) {
            Call("PeaceManager.PressKey_AfterAccept(1)");
            Wait(0.1);
        }
    }
    // Opens the crime popup and accepts it with choice 1, which starts the chase. Choice 0 would
    // refuse it.
    void StartCrime() {
        Call("Company_Peace_Controller.executeCrime()");
        Call("PeaceManager.PressKey_Choice(1)");
    }

    Company_Peace_Controller* peace = nullptr;
    PeaceManager* pm = nullptr;
    condition_Sanitory_Controller* san = nullptr;
    SanitoryManager* sm = nullptr;
    Inspect_Sanitory_Controller* inspect = nullptr;
    button_ManageSubway* manage = nullptr;
    Caution_Image_Controller* caution = nullptr;
};

TEST_F(Condition, ValuesFallByThemselvesButNeverBelowMinus100) {
    Company().peaceValue = -98;
    Company().averageSanitoryCondition = -99;
    // Starting 2 and 1 points above the floor, the values would end far below -100 if a fall were
    // not cut off there.
    Wait(1200);  // about 20 falls of 0-4 and 0-3 points
    EXPECT_EQ(Company().peaceValue, -100);
    EXPECT_EQ(Company().averageSanitoryCondition, -100);
    EXPECT_EQ(peace->peaceCondition, 1);
    EXPECT_EQ(san->Condition(), 1);
    EXPECT_EQ(Query("Company_Peace_Controller.Peace_text"), "안전도: -100점");
    EXPECT_EQ(Query("condition_Sanitory_Controller.Average_text"), "-100점");
    EXPECT_EQ(Query("condition_Sanitory_Controller.Condition_text"), "상태: 역겨움");

    Company().peaceValue = 50;
    Wait(600);
    EXPECT_LT(Company().peaceValue, 50);  // falls while nothing is bought
    // Thirteen falls of at most 4 points give the lower bound of 50 - 52 = -2.
    EXPECT_GE(Company().peaceValue, 50 - 4 * 13);
}

// Compares the ranges the values can reach in 600 s at the slow and the fast tier. The falls are
// random, so the bounds come from the shortest and longest waits and the smallest and largest
// falls.
TEST_F(Condition, ExpandedLinesMakeTheValuesFallFaster) {
    auto expand = [](Line line) {
        LineManager::instance->Collection(line)->lineData->sectionExpanded = std::vector<bool>{true};
    };
    expand(Line::Busan1);  // Busan1 alone is still the slow tier
    Company().peaceValue = 100;
    Company().averageSanitoryCondition = 100;
    Wait(600);
    // The floor here is 100 - 48 = 52 for safety and 100 - 30 = 70 for sanitation. The fast tier
    // below must end at or under these same numbers, so the two tiers can meet only at the edge.
    EXPECT_GE(Company().peaceValue, 100 - 12 * 4);  // at most 12 falls of 0-4
    EXPECT_GE(Company().averageSanitoryCondition, 100 - 10 * 3);

    expand(Line::Line5);  // with both: waits of 40-50 s, falls of 4-8 and 3-6
    Wait(60);             // the wait drawn before still runs out
    Company().peaceValue = 100;
    Company().averageSanitoryCondition = 100;
    Wait(600);
    // Waits of at most 50 s fit at least 600 / 50 = 12 falls of 4 or more, so safety ends at 52 or
    // lower. Sixteen falls of 8 would reach 100 - 128 = -28, the lower bound.
    EXPECT_LE(Company().peaceValue, 100 - 12 * 4);
    EXPECT_GE(Company().peaceValue, 100 - 16 * 8);
    EXPECT_LE(Company().averageSanitoryCondition, 100 - 10 * 3);
    EXPECT_GE(Company().averageSanitoryCondition, 100 - 14 * 6);

    // From -98 any fall of this tier (4 or more) would pass -100: it stops there.
    Company().peaceValue = -98;
    // One second more than the longest wait of this tier, so at least one fall has happened.
    Wait(51);
    EXPECT_EQ(Company().peaceValue, -100);
}

// Sends raw pointer events to the middle of the tap area instead of calling the handler, so the
// path from the event system to the gauge is covered too.
TEST_F(Condition, EachPressOfAMouseOrFingerIsOneTap) {
    // The first-launch tutorial lies over the screen; these presses are for the game below it.
    ASSERT_EQ(engine::Registry::Get().Invoke("TutorialManager.SkipTutorial()"), "");
    SetPeace(20);  // 10 a tap
    StartCrime();
    auto* tap = engine::Engine::Get().root().Find("Canvas/Popups/Crime/Window/Chase/Tap");
    ASSERT_TRUE(tap);
    const auto r = engine::RectLayout::World(*tap);
    const engine::Vector2 at{r.x + r.w / 2, r.y + r.h / 2};
    auto& es = engine::EventSystem::Get();
    // No game time passes between this reading and the last tap, so the drain of the gauge cannot
    // disturb the sums.
    const int before = PeaceManager::Gage;
    es.PointerDown(1, at);  // two fingers down together, then a third
    es.PointerDown(2, {at.x + 30, at.y});
    EXPECT_EQ(PeaceManager::Gage, before + 20);
    es.PointerUp(1, at);
    // The third finger lands while the second is still down and must count as well. Releases add
    // nothing: three presses at 10 points make 30, whatever the order of the ups.
    es.PointerDown(3, {at.x - 30, at.y});
    es.PointerUp(2, {at.x + 30, at.y});
    es.PointerUp(3, {at.x - 30, at.y});
    EXPECT_EQ(PeaceManager::Gage, before + 30);

    // The bar eases to the gauge frame by frame instead of jumping once a second.
    auto* slider =
        engine::Engine::Get().root().Find("Canvas/Popups/Crime/Window/Chase/Gage")->GetComponent<engine::Slider>();
    // A chase starts with a gauge of 50, so after three taps of 10 the slider is heading for 80.
    // Two frames later it must have moved twice and still be short of that.
    const float start = slider->value();
    Wait(1.0 / 60);
    const float one = slider->value();
    Wait(1.0 / 60);
    EXPECT_GT(one, start);
    EXPECT_GT(slider->value(), one);
    EXPECT_LT(slider->value(), static_cast<float>(PeaceManager::Gage));
}

// Each band of values is tested at its lowest and highest number, so a limit shifted by one shows
// up: -41 is condition 1 and -40 condition 2, 50 is condition 3 and 51 condition 4. Both values
// use the same limits.
TEST_F(Condition, ConditionsFollowTheValueTables) {
    struct Case {
        int value, peaceCondition, gageUp, chance, sanitoryCondition;
        const char *peaceText, *sanitoryText;
    };
    const Case cases[] = {
        {-100, 1, 8, 50, 1, "상태: 매우 위험함", "상태: 역겨움"},
        {-41, 1, 8, 50, 1, "상태: 매우 위험함", "상태: 역겨움"},
        {-40, 2, 8, 60, 2, "상태: 위험함", "상태: 더러움"},
        {-1, 2, 8, 60, 2, "상태: 위험함", "상태: 더러움"},
        {0, 3, 10, 75, 3, "상태: 보통", "상태: 평범함"},
        {50, 3, 10, 75, 3, "상태: 보통", "상태: 평범함"},
        {51, 4, 16, 90, 4, "상태: 안전함", "상태: 깨끗함"},
        {80, 4, 16, 90, 4, "상태: 안전함", "상태: 깨끗함"},
        {81, 5, 24, 100, 5, "상태: 매우 안전함", "상태: 아주 깔끔함"},
        {100, 5, 24, 100, 5, "상태: 매우 안전함", "상태: 아주 깔끔함"},
    };
    for (const auto& c : cases) {
        SetPeace(c.value);
        // SetPeace() has refreshed the condition and the points per tap, but the chance is worked
        // out by this separate call.
        peace->SetCrimePercentage();
        Company().averageSanitoryCondition = c.value;
        san->UpdateText();
        EXPECT_EQ(peace->peaceCondition, c.peaceCondition) << c.value;
        EXPECT_EQ(PeaceManager::GageUP, c.gageUp) << c.value;
        EXPECT_EQ(PeaceManager::Percentage_Crime, c.chance) << c.value;
        EXPECT_EQ(Query("Company_Peace_Controller.Peace_Conditon_Text"), c.peaceText);
        EXPECT_EQ(san->Condition(), c.sanitoryCondition) << c.value;
        EXPECT_EQ(Query("condition_Sanitory_Controller.Condition_text"), c.sanitoryText);
    }
    // The last row left the sanitation value at 100, which is the number the text must show.
    san->UpdateText();
    EXPECT_EQ(Query("condition_Sanitory_Controller.Average_text"), "100점");
    Company().averageSanitoryCondition = 0;
    san->UpdateText();
    EXPECT_EQ(Query("condition_Sanitory_Controller.Average_text"), "0점");
    EXPECT_EQ(Query("condition_Sanitory_Controller.ChangedRep_text"), "변경된 고객 만족도: 0P");
}

TEST_F(Condition, AnItemFillsUpTo100AndThenRefuses) {
    SetTouchMoney(10);
    Call("MenuActiver.OpenMenu(8)");
    Call("button_ManageSubway.PressKey(2)");
    // With a price of 0 the money checks below would hold even if nothing were charged.
    ASSERT_GT(pm->peaceLowPrices[1], 0u);
    const std::uint64_t price = pm->peaceLowPrices[1];
    // Enough for two purchases, so the second one is refused because the value is full and not for
    // lack of money.
    SetMoney(price * 2);
    SetPeace(95);
    pm->PressKey_Manage(1);  // worth 10: capped at 100, the whole price taken
    EXPECT_EQ(Company().peaceValue, 100);
    EXPECT_EQ(Money().lowUnit, price);
    pm->PressKey_Manage(1);
    EXPECT_EQ(Toasts().back(), "안전도가 최대치입니다.");
    EXPECT_EQ(Money().lowUnit, price);

    Call("button_ManageSubway.PressKey_Back(1)");
    Call("button_ManageSubway.PressKey(1)");
    const std::uint64_t cleanPrice = sm->sanitoryLowPrices[1];
    SetMoney(cleanPrice);
    Company().averageSanitoryCondition = 95;
    // 95 + 18 = 113 is cut to 100, and the price is still taken in full.
    sm->PurchaseSanitoryItem(1);  // worth 18
    EXPECT_EQ(Company().averageSanitoryCondition, 100);
    EXPECT_EQ(Money().lowUnit, 0u);
    // The money is 0 by now as well, yet the toast speaks of the full value: that check comes
    // before the one for money.
    sm->PurchaseSanitoryItem(0);
    EXPECT_EQ(Toasts().back(), "더 이상 깨끗해질 수 없습니다!");

    Company().averageSanitoryCondition = 10;
    sm->PurchaseSanitoryItem(0);
    EXPECT_EQ(Toasts().back(), "돈이 부족합니다.\n터치를 통해 돈을 더 모아주세요!");
    EXPECT_EQ(Company().averageSanitoryCondition, 10);
    // An index past the three items must be ignored without changing the value.
    sm->PurchaseSanitoryItem(7);  // not an item
    EXPECT_EQ(Company().averageSanitoryCondition, 10);
}

TEST_F(Condition, PricesAndButtonColoursFollowTheRevenueAndTheMoney) {
    MyAsset::instance->PassengersLow(1000);
    MyAsset::instance->SetTimeEarning(20'000, 0);  // 15 %: 3000; total revenue 4000
    Call("MenuActiver.OpenMenu(8)");
    Call("button_ManageSubway.PressKey(2)");
    // The multiples are read from the same file the game uses, so retuning them does not break
    // this comparison.
    ConditionSettings s = ConditionSettings::Load(Game::DefaultResourceDir() + "/condition.json");
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(pm->peaceLowPrices[i], 4000u * 5 * s.peacePriceMultiples[i]) << i;
    // A total revenue of 4000 times 5 times a multiple of 6 gives 120,000, written as 12만. With
    // another first price the expected text becomes a question mark and the check fails.
    EXPECT_EQ(Query("PeaceManager.priceTexts[0]"),
              "비용: " + std::string(pm->peaceLowPrices[0] == 120'000 ? "12만" : "?") + "$");
    EXPECT_EQ(Query("PeaceManager.peaceValueTexts[2]"), "안전도 +" + std::to_string(s.peaceValues[2]));

    auto* buttons = engine::Engine::Get()
                        .root()
                        .Find("Canvas/Popups/ManagePeace/Window/Content/Item0/Buy")
                        ->GetComponent<engine::Image>();
    SetMoney(pm->peaceLowPrices[0]);
    // The colour is refreshed at intervals and not when the money changes, so the test gives it a
    // moment.
    Wait(0.15);
    EXPECT_EQ(buttons->color, engine::Color::White());
    // One unit short of the price is enough to turn the button gray; the exact price is still
    // affordable.
    SetMoney(pm->peaceLowPrices[0] - 1);
    Wait(0.15);
    EXPECT_EQ(buttons->color, engine::Color::Gray());

    // A revenue whose product passes 64 bits is carried into the high part, not wrapped.
    MyAsset::instance->PassengersLow(9'000'000'000'000'000ULL);
    // Without time earnings the revenue is the passengers alone, which keeps the expected high
    // part easy to work out.
    MyAsset::instance->SetTimeEarning(0, 0);
    pm->SetPrice();
    // One high unit stands for 10^16. The revenue of 9 * 10^15 times 5 is 4.5 * 10^16, so the high
    // part is 4.5 times the multiple, rounded down, and the rest stays in the low part.
    EXPECT_EQ(pm->peaceHighPrices[2], 9ULL * 5 * s.peacePriceMultiples[2] / 10);
    EXPECT_LT(pm->peaceLowPrices[2], 10'000'000'000'000'000ULL);
}

// Follows one purchase through its whole cool-down, second by second, and then a second campaign
// through a save and a reboot in the middle of its cool-down.
TEST_F(Condition, TheCampaignButtonIsGrayAndDisabledForFiveSeconds) {
    SetTouchMoney(10);
    Call("MenuActiver.OpenMenu(8)");
    Call("button_ManageSubway.PressKey(2)");
    SetMoney(1'000'000);
    SetPeace(0);
    auto* button = engine::Engine::Get().root().Find("Canvas/Popups/ManagePeace/Window/Content/Item3/Buy");
    auto* b = button->GetComponent<engine::Button>();
    auto* img = button->GetComponent<engine::Image>();
    pm->PressKey_Manage(PeaceManager::kCampaign);
    EXPECT_TRUE(PeaceManager::isCoolTime);
    EXPECT_FALSE(b->interactable);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        Wait(1);
        shown.push_back(Query("PeaceManager.CoolTime_text"));
        // The fifth second ends the cool-down, so the button is checked as disabled after the
        // first four only.
        if (i < 4) {
            EXPECT_FALSE(b->interactable) << i;
            EXPECT_EQ(img->color, engine::Color::Gray()) << i;
        }
    }
    // The last text is 5 and not 0, because the counter is set back to its full length in the same
    // step that ends the cool-down.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"쿨타임: 4초", "쿨타임: 3초", "쿨타임: 2초", "쿨타임: 1초", "쿨타임: 5초"}));
    EXPECT_TRUE(b->interactable);
    // The button can be pressed at once, but its colour waits for the next refresh.
    Wait(0.15);
    EXPECT_EQ(img->color, engine::Color::White());
    EXPECT_FALSE(PeaceManager::isCoolTime);
    EXPECT_EQ(Company().peaceCoolTime, 5);

    // The same for the cleaning campaign, and a cool-down saved half-way resumes at start.
    Call("button_ManageSubway.PressKey_Back(1)");
    Call("button_ManageSubway.PressKey(1)");
    sm->PurchaseSanitoryItem(SanitoryManager::kCampaign);
    // Two of the five seconds pass before saving, so the saved counter reads 3 and the reboot has
    // to carry on from there.
    Wait(2);
    EXPECT_EQ(Company().sanitoryCoolTime, 3);
    Call("DataManager.SaveAll()");
    Boot();
    // Boot() has built a new scene, so the old manager pointers must not be used any more.
    Find();
    EXPECT_TRUE(SanitoryManager::isCoolTime);
    EXPECT_FALSE(engine::Engine::Get()
                     .root()
                     .Find("Canvas/Popups/ManageSanitory/Window/Content/Item2/Buy")
                     ->GetComponent<engine::Button>()
                     ->interactable);
    // The remaining 3 s and a small margin. A cool-down restarted from 5 would still be running
    // here.
    Wait(3.05);
    EXPECT_FALSE(SanitoryManager::isCoolTime);
    EXPECT_EQ(Company().sanitoryCoolTime, 5);
}

// A campaign cooling down cannot be bought again through its handler: one charge, one timer
// (two would count the cool-down down twice as fast).
TEST_F(Condition, ACampaignCoolingDownIsNotBoughtAgain) {
    SetTouchMoney(10);
    Call("MenuActiver.OpenMenu(8)");
    // The price is a function because it is read only after the panel has been opened. The
    // cool-down is a pointer into the company data, which stays in place as this test never
    // reboots.
    struct Case {
        const char* panel;
        const char* buy;
        std::function<std::uint64_t()> price;
        int* coolTime;
    } cases[] = {
        {"button_ManageSubway.PressKey(2)", "PeaceManager.PressKey_Manage(3)",
         [this] { return pm->peaceLowPrices[PeaceManager::kCampaign]; }, &Company().peaceCoolTime},
        {"button_ManageSubway.PressKey(1)", "SanitoryManager.PurchaseSanitoryItem(2)",
         [this] { return sm->sanitoryLowPrices[SanitoryManager::kCampaign]; }, &Company().sanitoryCoolTime},
    };
    for (const Case& c : cases) {
        // Both values start at 0 so that neither purchase is refused because the value is already
        // full.
        SetPeace(0);
        Company().averageSanitoryCondition = 0;
        Call(c.panel);
        const std::uint64_t price = c.price();
        ASSERT_GT(price, 0u) << c.buy;
        SetMoney(10 * price);
        Call(c.buy);
        Wait(1);
        // Pressed one second into the cool-down: the balance must stay at 9 prices, with no second
        // charge.
        Call(c.buy);
        EXPECT_EQ(Money().lowUnit, 9 * price) << c.buy;
        Wait(1);
        // One timer has counted 5 - 2 = 3 after two seconds. A second timer started by the extra
        // press would have brought it lower.
        EXPECT_EQ(*c.coolTime, 3) << c.buy;
        Wait(3);
        EXPECT_EQ(*c.coolTime, 5) << c.buy;
        Call(c.buy);  // over: it may be bought again
        EXPECT_EQ(Money().lowUnit, 8 * price) << c.buy;
        // Lets the second cool-down run out before the panel is closed and the next case begins.
        Wait(5);
        Call("button_ManageSubway.PressKey_Back(1)");
    }
}

TEST_F(Condition, RefusingACrimeCostsNothing) {
    SetTouchMoney(100);
    SetMoney(5000);
    Call("Company_Peace_Controller.executeCrime()");
    EXPECT_TRUE(Active("Popups/Crime"));
    EXPECT_TRUE(Active("Popups/Crime/Window/Choice/Picture"));
    Call("PeaceManager.PressKey_Choice(0)");
    EXPECT_FALSE(Active("Popups/Crime"));
    EXPECT_EQ(Toasts().back(), "범죄 해결을 거절하였습니다.(패널티x)");
    EXPECT_EQ(Money().lowUnit, 5000u);
}

// At value 90 the chance is 100, so the roll can never turn a full gauge into a failure. The chase
// is repeated 15 times because a single success would also fit a lower chance.
TEST_F(Condition, AtConditionFiveEveryCompletedGaugeSucceeds) {
    SetTouchMoney(100);
    for (int k = 0; k < 15; ++k) {
        SetPeace(90);
        // Starting from nothing, the balance afterwards is exactly the reward.
        SetMoney(0);
        StartCrime();
        ChaseToTheEnd();
        ASSERT_TRUE(Active("Popups/Crime/Window/Success")) << k;
        EXPECT_FALSE(Active("Popups/Crime/Window/Fail"));
        // 30 s of touching at 5 a second
        EXPECT_EQ(Money().lowUnit, PerTouch() * 5 * 30);
        std::string low, high;
        // Formats the amount with the game's own function, so the expected message uses the same
        // units as the one on screen.
        PlayManager::ArrangeUnit(PerTouch() * 5 * 30, 0, low, high, false);
        EXPECT_EQ(Query("PeaceManager.bonus_Message"),
                  "범죄 해결을 하여 장려금 <color=green>" + low +
                      "$</color>을 지급받고 고객 만족도가 45P + 가치점수 15vP가 상승하였습니다.");
        Call("PeaceManager.PressKey_Close(0)");
        EXPECT_FALSE(Active("Popups/Crime"));
    }
}

// At value -60 the chance is 50: a finished gauge succeeds when the number drawn is 50 or less.
// The test reads that number back and compares it with the window shown, so the result can be
// checked for every round although it is random.
TEST_F(Condition, AtConditionOneTheRollDecides) {
    SetTouchMoney(300);
    int won = 0, lost = 0;
    for (int k = 0; k < 40; ++k) {
        SetPeace(-60);
        SetMoney(1'000'000);
        StartCrime();
        // At 8 a tap against 12 a second, only fast tapping wins the chase.
        for (int i = 0; i < 600 && Active("Popups/Crime/Window/Chase"); ++i) {
            Call("PeaceManager.PressKey_AfterAccept(1)");
            Wait(0.05);
        }
        // Taps of 8 points twenty times a second add 160 against a drain of 12, so the chase does
        // reach the roll.
        const bool success = Active("Popups/Crime/Window/Success");
        EXPECT_EQ(success, pm->Randomed_Percentage() <= 50) << pm->Randomed_Percentage();
        if (success) {
            ++won;
            EXPECT_EQ(Money().lowUnit, 1'000'000u + PerTouch() * 5 * 30);
            Call("PeaceManager.PressKey_Close(0)");
        } else {
            ++lost;
            // A failure costs 10 s of touching, a third of the 30 s that a success pays.
            EXPECT_EQ(Money().lowUnit, 1'000'000u - PerTouch() * 5 * 10);
            std::string low, high;
            PlayManager::ArrangeUnit(PerTouch() * 5 * 10, 0, low, high, false);
            EXPECT_EQ(Query("PeaceManager.penalty_Message"),
                      "범죄 해결에 실패하여 손해배상금으로 <color=red>" + low + "$</color>을 지불했습니다.");
            Call("PeaceManager.PressKey_Close(1)");
        }
    }
    // About 20 of the 40 rounds should go each way, so more than 5 is a loose bound that chance
    // will hardly ever break, while a fixed result would.
    EXPECT_GT(won, 5);
    EXPECT_GT(lost, 5);
}

// Accepts crimes and never taps, so the gauge drains to the end. The penalty must be taken once,
// and not again however long the popup stays open or after it is closed.
TEST_F(Condition, AGaugeThatRunsOutFailsExactlyOnce) {
    SetTouchMoney(30);
    SetMoney(10'000);
    SetPeace(20);
    StartCrime();
    Wait(30);  // 12 points a second take the 50 in about 4 s
    const std::uint64_t penalty = PerTouch() * 5 * 10;
    EXPECT_FALSE(Active("Popups/Crime/Window/Chase"));
    EXPECT_TRUE(Active("Popups/Crime/Window/Fail"));
    // A lost chase leaves the gauge at this number and not at zero.
    EXPECT_EQ(PeaceManager::Gage, 99999);
    EXPECT_EQ(Money().lowUnit, 10'000u - penalty);
    EXPECT_LE(Count("범죄 해결에 실패하였습니다."), 1);
    Call("PeaceManager.PressKey_Close(1)");
    EXPECT_FALSE(Active("Popups/Crime"));
    // Time for a further drain or a late penalty to show itself after closing.
    Wait(30);
    EXPECT_EQ(Money().lowUnit, 10'000u - penalty);

    // A penalty larger than the money takes nothing; the text names the amount.
    SetMoney(100);
    SetTouchMoney(30);
    StartCrime();
    Wait(30);
    EXPECT_EQ(Money().lowUnit, 100u);
    std::string low, high;
    PlayManager::ArrangeUnit(PerTouch() * 5 * 10, 0, low, high, false);
    EXPECT_EQ(Query("PeaceManager.penalty_Message"),
              "범죄 해결에 실패하여 손해배상금으로 <color=red>" + low + "$</color>을 지불했습니다.");
    // A penalty of nothing (a third of 2 s) has its own text.
    pm->clearTime = 2;
    Call("PeaceManager.PressKey_Close(1)");
    StartCrime();
    Wait(30);
    EXPECT_EQ(Query("PeaceManager.penalty_Message"), "범죄 해결에 실패하여 \n손해배상금으로 0$을 지불했습니다.");
}

TEST_F(Condition, TheGaugeCompletesOnlyOnTheTapAfterItIsFull) {
    SetPeace(90);  // 24 a tap
    StartCrime();
    // Set by hand just below full. No time passes before the taps, so the numbers stay exact: 350
    // + 24 = 374.
    PeaceManager::Gage = 350;
    pm->PressKey_AfterAccept(1);
    EXPECT_EQ(PeaceManager::Gage, 374);
    EXPECT_TRUE(Active("Popups/Crime/Window/Chase"));
    // The tap that filled the gauge left the chase open; this one finds it full, ends the chase
    // and adds nothing to it.
    pm->PressKey_AfterAccept(1);
    EXPECT_FALSE(Active("Popups/Crime/Window/Chase"));
    EXPECT_TRUE(Active("Popups/Crime/Window/Success"));
    EXPECT_FALSE(Active("Popups/Crime/Window/Choice/Picture"));
    pm->PressKey_AfterAccept(1);  // a finger still on the glass changes nothing
    pm->PressKey_AfterAccept(2);
    EXPECT_EQ(PeaceManager::Gage, 374);
}

// The switch must stop the crime timer and leave the slow fall of the safety value running.
// Switching it back on lets the timer continue from the number it holds.
TEST_F(Condition, WithTheMiniGamesOffNoCrimeStarts) {
    DataManager::instance->Held<SettingData>()->peaceEventGameActive = false;
    const int timer = peace->eventOccurTimer;
    Company().peaceValue = 52;
    // Longer than 300 s, the longest wait for a crime, so a timer still running would have opened
    // the popup.
    Wait(700);
    EXPECT_EQ(peace->eventOccurTimer, timer);
    EXPECT_FALSE(Active("Popups/Crime"));
    EXPECT_LT(Company().peaceValue, 52);
    EXPECT_EQ(peace->peaceCondition, Company().peaceValue > 50 ? 4 : 3);

    DataManager::instance->Held<SettingData>()->peaceEventGameActive = true;
    peace->eventOccurTimer = 3;
    Wait(3.05);
    EXPECT_TRUE(Active("Popups/Crime"));
    // Once a crime has started, the timer already holds the newly drawn wait for the next one, 60
    // to 300 s.
    EXPECT_GE(peace->eventOccurTimer, 60);
    EXPECT_LE(peace->eventOccurTimer, 300);
}

// Calls the visit directly for each kind of condition and compares the balance just before and
// just after it is settled, then lets one visit come by its own timer.
TEST_F(Condition, InspectionsFineOrPayByTheCondition) {
    SetTouchMoney(100);
    struct Case {
        int value;
        std::uint64_t money;
        int seconds;  // paid (+) or fined (-) seconds of touching, 0 for nothing
    };
    const Case cases[] = {
        {20, 50'000, 0},                         // condition 3: nothing at all
        {-30, 50'000, -inspect->clearTime / 2},  // condition 2
        {-60, 10, -inspect->clearTime / 2},      // a fine larger than the money takes it all
        {70, 50'000, inspect->clearTime},
    };
    for (const auto& c : cases) {
        traces.clear();
        Company().averageSanitoryCondition = c.value;
        // Derives the condition from the value just written, since the visit acts on the
        // condition.
        san->CheckSanitory();
        // Repeated for each case because the factor may have been redrawn and the reputation
        // changed while the previous case waited.
        SetTouchMoney(100);
        const long long change = static_cast<long long>(PerTouch()) * 5 * c.seconds;
        // Worked out with signed numbers and cut off at 0. With 10 in hand and a larger fine, an
        // unsigned subtraction would wrap to a huge balance.
        const std::uint64_t after = static_cast<std::uint64_t>(std::max(0LL, static_cast<long long>(c.money) + change));
        SetMoney(c.money);
        inspect->Visit();
        // 3.9 s is just short of the settlement at 4 s, and the 0.2 s below carries the clock just
        // past it.
        Wait(3.9);
        EXPECT_EQ(Money().lowUnit, c.money) << c.value;  // settled 4 seconds later
        Wait(0.2);
        EXPECT_EQ(Money().lowUnit, after) << c.value;
        EXPECT_EQ(Money().highUnit, 0u);
        // Other events may raise toasts in the meantime, so only those that mention hygiene are
        // kept.
        std::vector<std::string> toasts;
        for (auto& t : Toasts())
            if (t.find("위생") != std::string::npos) toasts.push_back(t);
        if (c.value >= 0 && c.value <= 50) {
            EXPECT_TRUE(toasts.empty());
        } else {
            ASSERT_EQ(toasts.size(), 2u) << c.value;
            EXPECT_EQ(toasts[0], "위생 감시원이 위생검사를 나왔습니다!");
            // A negative value must announce a fine in red, a value above 50 a reward in green.
            EXPECT_NE(toasts[1].find(c.value < 0 ? "벌금으로 <color=red>" : "장려금 <color=green>"), std::string::npos);
        }
    }
    // The visits come by themselves every 180-360 s.
    traces.clear();
    Company().averageSanitoryCondition = 70;
    san->CheckSanitory();
    // Ten seconds more than the longest gap between visits, so at least one has happened.
    Wait(370);
    EXPECT_GE(Count("위생 감시원이 위생검사를 나왔습니다!"), 1);
}

TEST_F(Condition, StationPicturesAlternateAndHideAtAnOrdinaryCondition) {
    const char* frames[] = {"Station/Overlay/Sanitation/Dirty0", "Station/Overlay/Sanitation/Dirty1",
                            "Station/Overlay/Sanitation/Clean0", "Station/Overlay/Sanitation/Clean1"};
    // Writes the four pictures as a string of flags in the order of the array: "1000" means that
    // only the first dirty picture is visible, and the last two characters stand for the clean
    // ones.
    auto shown = [&] {
        std::string s;
        for (auto* f : frames) s += Active(f) ? '1' : '0';
        return s;
    };
    Company().averageSanitoryCondition = -10;
    san->CheckSanitory();
    // Nothing appears with the call itself; the pictures come with the next step of their timer.
    EXPECT_EQ(shown(), "0000");
    Wait(0.85);
    const std::string first = shown();
    EXPECT_TRUE(first == "1000" || first == "0100") << first;
    Wait(0.8);
    // After one more step the other dirty picture has taken over. Which one came first is left
    // open.
    EXPECT_NE(shown(), first);
    EXPECT_EQ(shown().substr(2), "00");

    Company().averageSanitoryCondition = 10;  // 2 -> 3: everything hidden
    san->CheckSanitory();
    Wait(0.85);
    EXPECT_EQ(shown(), "0000");

    Company().averageSanitoryCondition = 90;
    san->CheckSanitory();
    Wait(0.85);
    EXPECT_EQ(shown().substr(0, 2), "00");
    EXPECT_TRUE(shown().substr(2) == "10" || shown().substr(2) == "01") << shown();
}

// One value below zero shows the caution sign, and one below -40 the warning if the other value is
// fine. With -60 on one side and -20 on the other the caution sign wins and the warning stays
// hidden.
TEST_F(Condition, CautionComesBeforeWarning) {
    struct Case {
        int peace, sanitory;
        bool caution, warning;
    };
    const Case cases[] = {
        {20, 20, false, false}, {-20, 20, true, false},  {20, -20, true, false},  {-60, 20, false, true},
        {20, -60, false, true}, {-60, -20, true, false}, {-20, -60, true, false}, {90, 90, false, false},
    };
    for (const auto& c : cases) {
        SetPeace(c.peace);
        Company().averageSanitoryCondition = c.sanitory;
        san->CheckSanitory();
        EXPECT_EQ(Active("HUD/Signs/Caution"), c.caution) << c.peace << " " << c.sanitory;
        EXPECT_EQ(Active("HUD/Signs/Warning"), c.warning) << c.peace << " " << c.sanitory;
    }
}

// Writes values outside their ranges, saves them and boots again: 5000 becomes 100, -777 becomes
// -100 and a cool-down of 99 becomes 5, each with one log line.
TEST_F(Condition, DamagedSavedValuesAreClampedAndLogged) {
    Company().peaceValue = 5000;
    Company().averageSanitoryCondition = -777;
    Company().peaceCoolTime = 99;
    Call("DataManager.SaveAll()");
    // Drops earlier output, so that the lines counted below come from loading the save.
    traces.clear();
    Boot();
    Find();
    EXPECT_EQ(Company().peaceValue, 100);
    EXPECT_EQ(Company().averageSanitoryCondition, -100);
    EXPECT_EQ(Company().peaceCoolTime, 5);
    // A counter at its full length of 5 means that no cool-down is running.
    EXPECT_FALSE(PeaceManager::isCoolTime);
    int logs = 0;
    // rfind with position 0 tests whether the line starts with the given text.
    for (auto& t : traces)
        if (t.rfind("log: peace:", 0) == 0 || t.rfind("log: sanitation:", 0) == 0) ++logs;
    EXPECT_EQ(logs, 3);
}

// Reloads the scene in the middle of a chase. The gauge is a static member and outlives the
// scene's objects, so the test makes sure that nothing of the old chase goes on and that the next
// crime resets it.
TEST_F(Condition, ACrimeOpenAtAReloadComesBackClosed) {
    SetTouchMoney(100);
    SetMoney(50'000);
    SetPeace(20);
    StartCrime();
    // Ten taps of 10 points lift the gauge from 50 to 150, which would drain away in about 13 s
    // and bring the penalty well within the 30 s waited below.
    for (int i = 0; i < 10; ++i) Call("PeaceManager.PressKey_AfterAccept(1)");
    engine::Application::ReloadScene();
    Wait(0.1);
    Find();
    EXPECT_FALSE(Active("Popups/Crime"));
    const LargeVariable before = Money();
    Wait(30);  // no drain, no late penalty
    EXPECT_EQ(Money().Compare(before), 0);
    EXPECT_EQ(Count("범죄 해결에 실패하였습니다."), 0);
    // The next crime starts from a fresh gauge and pays once.
    SetPeace(90);
    SetMoney(0);
    StartCrime();
    EXPECT_EQ(PeaceManager::Gage, 50);
    ChaseToTheEnd();
    EXPECT_TRUE(Active("Popups/Crime/Window/Success"));
    EXPECT_EQ(Money().lowUnit, PerTouch() * 5 * 30);
}

// Needs no running game: it loads the shipped settings, then a file with wrong entries, then one
// that cannot be parsed. Each bad entry is reported and keeps its default without spoiling the
// good ones.
TEST(ConditionData, TheShippedFileLoadsAndBadValuesKeepTheDefaults) {
    std::vector<std::string> errors;
    ConditionSettings s = ConditionSettings::Load(Game::DefaultResourceDir() + "/condition.json", &errors);
    // gtest evaluates the streamed message only on failure, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(s.peaceValues.size(), 4u);
    EXPECT_EQ(s.sanitoryValues.size(), 3u);

    const std::string dir = std::string(METRO_BINARY_DIR) + "/test-data/ConditionData";
    std::filesystem::create_directories(dir);
    const std::string file = dir + "/condition.json";
    {
        std::ofstream f(file);
        // Four entries are wrong: a list of three where four are needed, a negative multiple, a
        // text for a number and numbers for names. The plain list without a "value" wrapper is
        // valid and must be taken. The stream closes at the end of the block, so the file is
        // complete before it is loaded.
        f << R"({"peaceValues": {"value": [1, 2, 3], "why": "three"}, "peacePriceMultiples": {"value": [1, 2, 3, -4]},
                 "sanitoryValues": [5, 6, 7], "peaceClearTime": {"value": "thirty"}, "sanitoryNames": [1, 2, 3]})";
    }
    errors.clear();
    s = ConditionSettings::Load(file, &errors);
    const ConditionSettings defaults;
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_EQ(s.peaceValues, defaults.peaceValues);
    EXPECT_EQ(s.peacePriceMultiples, defaults.peacePriceMultiples);
    EXPECT_EQ(s.peaceClearTime, defaults.peaceClearTime);
    EXPECT_EQ(s.sanitoryNames, defaults.sanitoryNames);
    EXPECT_EQ(s.sanitoryValues, (std::vector<int>{5, 6, 7}));

    {
        std::ofstream f(file);
        f << "not json";
    }
    errors.clear();
    s = ConditionSettings::Load(file, &errors);
    // A file that cannot be parsed counts as one error, not one for each setting.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(s.peaceValues, defaults.peaceValues);
}

}  // namespace
