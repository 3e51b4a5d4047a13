#include <gtest/gtest.h>

#include "economy/EconomyFixture.h"
#include "economy/WaitText.h"

namespace {

struct Units {
    uint64_t low, high;
    bool detailed;
    const char* lowText;
    const char* highText;
};

std::pair<std::string, std::string> Arrange(uint64_t low, uint64_t high, bool detailed) {
    std::string l = "stale", h = "stale";
    PlayManager::ArrangeUnit(low, high, l, h, detailed);
    return {l, h};
}

TEST(ArrangeUnitTest, KoreanUnitsForEveryBand) {
    constexpr uint64_t T = 1'000'000'000'000ULL;  // 조
    const Units cases[] = {
        {0, 0, false, "0", ""},
        {0, 5, true, "", "5경"},
        {9'999, 0, true, "9,999", ""},
        {50'000, 0, false, "5만", ""},
        {10'000, 0, true, "1만", ""},
        {10'001, 0, true, "1만0001", ""},
        {12'345'678, 0, false, "1234만5678", ""},
        {100'000'000, 0, false, "1억", ""},
        {123'456'789, 0, true, "1억2345만", ""},
        {100'010'000, 0, true, "1억0001만", ""},
        {1'234'567'890'123ULL, 0, true, "1조2345억", ""},
        {1'234'567'890'123ULL, 0, false, "1조", ""},
        {5'000 * T, 0, true, "5000조", ""},
        {3'456'789'000'000'000ULL, 12, true, "3456조7890억", "12경"},
        // Low parts left above 10^16 carry their 경 into the high text.
        {20'000 * T + 3 * T, 0, false, "3조", "2경"},
        {20'000 * T, 7, false, "", "9경"},
        {20'000 * T + 3 * T + 500'000'000ULL, 1, true, "3조0005억", "3경"},
        // Literals print even where no digit reaches them: the 조 of a group below 1조 stays.
        {10'000 * T + 40'000'000'000ULL, 0, true, "조400억", "1경"},
        {10'000 * T + 4 * T, 0, true, "4조", "1경"},
    };
    for (const auto& c : cases) {
        auto [l, h] = Arrange(c.low, c.high, c.detailed);
        EXPECT_EQ(l, c.lowText) << c.low << "," << c.high;
        EXPECT_EQ(h, c.highText) << c.low << "," << c.high;
    }
}

TEST(ArrangeUnitTest, HighTextUpToThreeUnits) {
    const std::pair<uint64_t, const char*> cases[] = {
        {12, "12경"},
        {9'999, "9999경"},
        {30'000, "3해"},
        {12'345, "1해2345경"},
        {200'000'000, "2자"},
        {100'020'000, "1자0002해"},
        {123'456'789, "1자2345해6789경"},
        {100'000'001, "1자0000해0001경"},
    };
    for (auto [h, text] : cases) EXPECT_EQ(Arrange(1, h, true).second, text) << h;
}

TEST(ArrangeUnitTest, DigitCountTestForPlainProducts) {
    EXPECT_TRUE(PlayManager::CheckLowUnitRange(0, 100'000'000'000'000'000ULL));  // -1 + 17
    EXPECT_FALSE(PlayManager::CheckLowUnitRange(1'000'000'000, 1'000'000'000));  // 9 + 9
    EXPECT_TRUE(PlayManager::CheckLowUnitRange(99'999'999, 999'999'999));        // 7 + 8
    EXPECT_TRUE(PlayManager::CheckLowUnitRange(0, 0));
}

class AmountTextTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        Build();
        StartAll();
    }
};

TEST_F(AmountTextTest, MoneyTextAndItsFontSize) {
    struct Case {
        uint64_t low, high;
        const char* text;
        int size;
    };
    const Case cases[] = {
        {0, 0, "돈: 0$", 51},
        {0, 5, "돈: 5경$", 45},
        {1234, 0, "돈: 1,234$", 51},
        {3'456'789'000'000'000ULL, 12, "돈: 12경3456조7890억$", 45},
        {0, 100'000'000, "돈: 1자$", 45},  // exactly 10^8 units of 경: not yet smaller
        {0, 100'000'001, "돈: 1자0000해0001경$", 39},
    };
    for (const auto& c : cases) {
        asset->Money(LargeVariable(c.low, c.high));
        EXPECT_EQ(info->moneyText->text, c.text);
        EXPECT_EQ(info->moneyText->fontSize, c.size) << c.text;
    }
}

TEST_F(AmountTextTest, PassengerTextNormalisesTheLimit) {
    EXPECT_EQ(info->passengerText->text, "승객 수: 1명 / 100명");
    Assets().passengersLow = 123'456'789;
    Assets().passengersLimitLow = 25'000'000'000'000'000ULL;  // not normalised
    info->UpdatePassengerText();
    EXPECT_EQ(info->passengerText->text, "승객 수: 1억2345만명 / 2경5000조명");
    EXPECT_EQ(Assets().passengersLimitLow, 5'000'000'000'000'000ULL);
    EXPECT_EQ(Assets().passengersLimitHigh, 2u);
    Assets().passengersLow = 0;  // only a raw write can leave it at 0
    info->UpdatePassengerText();
    EXPECT_EQ(info->passengerText->text, "승객 수: 0명 / 5000000000000000명");
}

TEST_F(AmountTextTest, PerTouchAndPerSecondTexts) {
    TouchMoneyManager::TouchMoneyLow(0);
    TouchMoneyManager::TouchMoneyHigh(0);
    EXPECT_EQ(info->touchMoneyText->text, "터치당 0$");
    TouchMoneyManager::TouchMoneyHigh(3);
    EXPECT_EQ(info->touchMoneyText->text, "터치당 3경$");
    EXPECT_EQ(info->showTimePerMoneyText->text, "초당 0$");
    asset->SetTimeEarning(1'234'567'890'123ULL, 0);
    EXPECT_EQ(info->showTimePerMoneyText->text, "초당 1조2345억$");
}

TEST_F(AmountTextTest, NotEnoughToastsAndTheReward) {
    play->LackOfMoney();
    play->LackOfPassengerLimit();
    play->LackOfVehicleBase();
    EXPECT_EQ(Toasts(),
              (std::vector<std::string>{"돈이 부족합니다.\n터치를 통해 돈을 더 모아주세요!",
                                        "감당할수 있는 승객을 초과했습니다.\n기관사를 고용해서 제한을 늘려주세요!",
                                        "차량기지에 보관할 수 있는 공간이 부족합니다.\n차량기지를 추가해주세요!"}));

    play->averageTouch = 5;
    TouchMoneyManager::passengersRandomLow = 3'000'000'000'000'000ULL;
    TouchMoneyManager::passengersRandomHigh = 0;
    uint64_t low = 0, high = 0;
    PlayManager::SetMoneyReward(low, high, 2);  // 10 x the randomised base
    EXPECT_EQ(low, 0u);
    EXPECT_EQ(high, 3u);
}

TEST_F(AmountTextTest, WaitAnimationRunsOnceAfterTheClipStops) {
    auto* ani = Root().AddChild("Doors")->AddComponent<engine::Animation>();
    engine::AnimationClip clip;
    clip.name = "Open";
    clip.length = 0.5f;
    ani->AddClip(clip);
    ani->Play("Open");
    int runs = 0;
    play->WaitAnimation(ani, [&] { ++runs; });
    Wait(0.3);
    EXPECT_EQ(runs, 0);
    Wait(0.5);
    EXPECT_EQ(runs, 1);
    play->WaitAnimation(ani, [&] { ++runs; });  // already stopped: at once
    EXPECT_EQ(runs, 2);
    Wait(1);
    EXPECT_EQ(runs, 2);
}

// Waits of a minute or more read in minutes; a whole minute or hour drops its zero parts, and a
// count that ran below zero never shows a negative wait.
TEST(WaitTextTest, MinutesFromAMinuteOn) {
    const std::pair<long long, const char*> cases[] = {
        {-3, "0초"},   {0, "0초"},      {59, "59초"},
        {60, "1분"},   {61, "1분 1초"}, {590, "9분 50초"},
        {600, "10분"}, {3600, "1시간"}, {3661, "1시간 1분 1초"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(WaitText::Of(seconds), text) << seconds;
}

}  // namespace
