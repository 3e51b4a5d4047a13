#include <gtest/gtest.h>

#include "economy/EconomyFixture.h"
#include "economy/TouchMoneyImageControl.h"
#include "platform/Image.h"

namespace {

const char* kFactorToast = "승객 수에 따라 터치당 수익이 변경되었습니다.";

class TouchIncomeTest : public EconomyFixture {
protected:
    void Start(uint64_t passengers) {
        Build();
        Assets().passengersLow = passengers;
        Assets().passengersLimitLow = 1'000'000;
        StartAll();
    }
    int FactorToasts() const {
        int n = 0;
        for (auto& t : Toasts()) n += t == kFactorToast;
        return n;
    }
    bool Warned() const { return macro->warnObj->activeSelf(); }
    // One second of touching: `n` touches, one a frame, between two passes of the loop
    // (the passes fall on frame 1, 61, 121...; a test starts its seconds on frame 2).
    void TouchSecond(int n) {
        for (int i = 0; i < n; ++i) {
            touch->TouchIncome();
            Wait(1.0 / 60);
        }
        Wait((60 - n) / 60.0);
    }
};

TEST_F(TouchIncomeTest, FewPassengersEarnTheirCountAndDrawNoFactor) {
    Start(5);
    Wait(0.5);  // the loop's first pass has run
    EXPECT_EQ(TouchEarning::passengerRandomFactor, 0u);
    for (int i = 0; i < 3; ++i) touch->TouchIncome();
    EXPECT_EQ(Money().lowUnit, 15u);
    EXPECT_EQ(touch->touchpersecond_text->text, "초당 3회 터치");
    EXPECT_EQ(info->moneyText->text, "돈: 15$");
    Wait(70);
    EXPECT_EQ(TouchEarning::passengerRandomFactor, 0u);
    EXPECT_EQ(FactorToasts(), 0);
    EXPECT_LT(TouchEarning::randomSetTime, -60);  // keeps falling: the draw comes at once at 10

    Assets().passengersLow = 10;
    Wait(1);
    EXPECT_GE(TouchEarning::passengerRandomFactor, 70u);
    EXPECT_EQ(TouchEarning::randomSetTime, 60);
    EXPECT_EQ(FactorToasts(), 0);  // the first draw of a run is silent
}

TEST_F(TouchIncomeTest, FactorIsDrawnEveryMinuteWithAToastAfterTheFirst) {
    Start(1000);
    Wait(0.5);
    uint64_t f = TouchEarning::passengerRandomFactor;
    ASSERT_GE(f, 70u);
    ASSERT_LE(f, 130u);
    EXPECT_EQ(TouchMoneyManager::touchMoneyLow, 1000 * f / 100);  // 100 % reputation
    EXPECT_EQ(FactorToasts(), 0);
    Wait(59);
    EXPECT_EQ(FactorToasts(), 0);
    Wait(1);
    EXPECT_EQ(FactorToasts(), 1);
    Wait(60);
    EXPECT_EQ(FactorToasts(), 2);

    // Over many draws the factor covers 70..130, both ends included.
    uint64_t lo = 1000, hi = 0;
    for (int i = 0; i < 400; ++i) {
        Wait(60);
        lo = std::min(lo, TouchEarning::passengerRandomFactor);
        hi = std::max(hi, TouchEarning::passengerRandomFactor);
    }
    EXPECT_EQ(lo, 70u);
    EXPECT_EQ(hi, 130u);
}

TEST_F(TouchIncomeTest, ZeroPassengersAreRepairedByTheLoop) {
    Start(5);
    Assets().passengersLow = 0;  // only a raw write can do this
    Wait(1.1);
    EXPECT_EQ(Assets().passengersLow, 1u);
    EXPECT_EQ(TouchEarning::passengerRandomFactor, 100u);
    EXPECT_EQ(TouchMoneyManager::passengersRandomLow, 1u);
}

TEST_F(TouchIncomeTest, FloatingTextsReuseTheirSlots) {
    Start(5);
    struct Case {
        uint64_t low, high;
        const char* text;
    };
    const Case cases[] = {
        {999'999'999'999ULL, 0, "+999,999,999,999$"},
        {1'000'000'000'000ULL, 0, "+1조$"},
        {1'234'567'890'123ULL, 0, "+1조2345억$"},
        {1'234'567'890'123ULL, 2, "+2경1조$"},  // with a high part the 억 group goes
        {0, 0, "+0$"},
    };
    size_t slot = 0;
    for (const auto& c : cases) {
        TouchMoneyManager::touchMoneyLow = c.low;
        TouchMoneyManager::touchMoneyHigh = c.high;
        touch->TouchIncome();
        EXPECT_EQ(touch->addedMoneyTexts[slot]->text, c.text);
        EXPECT_TRUE(touch->addedMoneyEffectAni[slot]->isPlaying());
        slot = (slot + 1) % touch->addedMoneyTexts.size();
    }
    touch->addedMoneyEffect = [] { return false; };  // the player turned the effect off
    touch->addedMoneyTexts[slot]->text = "unchanged";
    touch->TouchIncome();
    EXPECT_EQ(touch->addedMoneyTexts[slot]->text, "unchanged");
}

TEST_F(TouchIncomeTest, ThirtyOneTouchesASecondWarnInTheSixtiethSecond) {
    Start(5);
    Wait(2.0 / 60);
    for (int s = 1; s <= 59; ++s) TouchSecond(31);
    EXPECT_FALSE(Warned());
    TouchSecond(31);
    EXPECT_TRUE(Warned());
    macro->CloseDetectedWarn();
    EXPECT_FALSE(Warned());
    TouchSecond(31);  // the count is not reset by a warning
    EXPECT_TRUE(Warned());
}

TEST_F(TouchIncomeTest, ThirtyTouchesASecondNeverWarn) {
    Start(5);
    Wait(2.0 / 60);
    for (int s = 0; s < 120; ++s) TouchSecond(30);
    EXPECT_FALSE(Warned());
    // A slower second in a fast run starts the count again.
    for (int s = 0; s < 59; ++s) TouchSecond(31);
    TouchSecond(30);
    for (int s = 0; s < 59; ++s) TouchSecond(31);
    EXPECT_FALSE(Warned());
}

TEST_F(TouchIncomeTest, FiftyOneTouchesASecondWarnAfterTenSeconds) {
    Start(5);
    Wait(2.0 / 60);
    for (int s = 0; s < 9; ++s) TouchSecond(51);
    EXPECT_FALSE(Warned());
    TouchSecond(51);
    EXPECT_TRUE(Warned());
}

TEST_F(TouchIncomeTest, HundredEqualIntervalsWarnAndOneDifferentRestartsTheRun) {
    Start(5);
    for (int i = 0; i < 50; ++i) {
        Wait(0.1);
        touch->TouchIncome();
    }
    Wait(0.15);
    touch->TouchIncome();  // breaks the run
    for (int i = 0; i < 99; ++i) {
        Wait(0.1);
        touch->TouchIncome();
    }
    EXPECT_FALSE(Warned());
    Wait(0.1);
    touch->TouchIncome();
    EXPECT_TRUE(Warned());
}

TEST(CrowdPictureTest, FollowsTheRandomFactor) {
    engine::NullBackend backend;
    engine::Engine::Get().Init(engine::ClockMode::Virtual, &backend, "", METRO_SOURCE_DATA_DIR, 1, 0);
    auto* obj = engine::Engine::Get().root().AddChild("Crowd");
    auto* crowd = obj->AddComponent<TouchMoneyImageControl>();
    crowd->peopleImage = obj->AddComponent<engine::Image>();
    crowd->adEffectAni = obj->AddComponent<engine::Animation>();
    engine::AnimationClip glow;
    glow.name = "Glow";
    crowd->adEffectAni->AddClip(glow);
    crowd->lessPeopleSprite = {"few0", "few1"};
    crowd->manyPeopleSprite = {"many0", "many1"};
    struct Case {
        uint64_t factor;
        float wait;
        const char* sprite;
        bool glowing;
    };
    const Case cases[] = {
        {70, 1.2f, "few1", false},   {99, 1.2f, "few0", false},  {100, 0.8f, "many1", false},
        {139, 0.8f, "many0", false}, {140, 0.5f, "many1", true}, {260, 0.5f, "many0", true},
        {130, 0.8f, "many1", false},
    };
    for (const auto& c : cases) {
        TouchEarning::passengerRandomFactor = c.factor;
        EXPECT_EQ(crowd->ChangeImage(), c.wait) << c.factor;
        EXPECT_EQ(crowd->peopleImage->sprite, c.sprite) << c.factor;
        EXPECT_EQ(crowd->adEffectAni->isPlaying(), c.glowing) << c.factor;
    }
    TouchEarning::passengerRandomFactor = 0;
    engine::Engine::Get().DestroyScene();
}

}  // namespace
