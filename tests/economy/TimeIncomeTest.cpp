#include <gtest/gtest.h>

#include <limits>

#include "economy/EconomyFixture.h"
#include "platform/Engine.h"

namespace {

constexpr int64_t kSecond = 10'000'000;

class TimeIncomeTest : public EconomyFixture {
protected:
    // Builds the scene with an income per second, a reputation total and the time of the last
    // save `awaySeconds` ago (or the zero date), then starts it.
    void Start(uint64_t income, int reputation, int64_t awaySeconds, bool neverSaved = false) {
        Build();
        Assets().timePerEarningLow = income;
        company->companyData->reputationTotalValue = reputation;
        int64_t now = engine::Engine::Get().LocalNowTicks();
        play->playData->recentConnectedTime = neverSaved ? DateTime{} : DateTime::Local(now - awaySeconds * kSecond);
        StartAll();
    }
    bool Reported() const { return time->offlineRevenueReport->activeSelf(); }
    int Logs(const std::string& start) const {
        int n = 0;
        for (auto& t : traces) n += t.rfind("log: " + start, 0) == 0;
        return n;
    }
};

TEST_F(TimeIncomeTest, PaysTheFinalIncomeEveryHalfSecond) {
    Start(1000, 500, 0);  // 500 points: 105 %
    EXPECT_EQ(time->finalTimeMoney().lowUnit, 1050u);
    EXPECT_EQ(info->showTimePerMoneyText->text, "초당 1,050$");
    Wait(0.45);
    EXPECT_EQ(Money().lowUnit, 0u);
    Wait(0.05);
    EXPECT_EQ(Money().lowUnit, 1050u);
    Wait(9.5);
    EXPECT_EQ(Money().lowUnit, 20 * 1050u);

    time->colorCardTMFactor = [] { return uint64_t{2}; };  // a colour card with a time effect
    info->UpdateTimeMoneyText();
    EXPECT_EQ(info->showTimePerMoneyText->text, "초당 2,100$");
    Wait(1);
    EXPECT_EQ(Money().lowUnit, 20 * 1050u + 2 * 2100u);
}

struct Away {
    int64_t seconds;
    bool neverSaved;
    uint64_t payments;  // finalTimeMoney paid this many times
};

TEST_F(TimeIncomeTest, OfflineRevenueIsCappedAtTwoHours) {
    const Away cases[] = {
        {1, false, 0},       {2, false, 1},        {3, false, 1},    {3600, false, 1800},
        {7201, false, 3600}, {86400, false, 3600}, {-100, false, 0}, {0, true, 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        SetUp();
        traces.clear();
        Start(1000, 5000, c.seconds, c.neverSaved);  // 5000 points: 150 %, 1500 a pass
        EXPECT_EQ(Money().lowUnit, 1500 * c.payments);
        EXPECT_EQ(Reported(), c.payments > 0);
        TearDown();
    }
}

TEST_F(TimeIncomeTest, ReportTextOfAnHourAway) {
    Start(1000, 5000, 3600);
    EXPECT_EQ(Money().lowUnit, 2'700'000u);
    EXPECT_EQ(time->revenueReportText->text,
              "자리를 비우신 사이에 <color=green>270만$</color>만큼의 수익이 발생하였습니다.");
    time->ConfirmReport();
    EXPECT_FALSE(Reported());
}

TEST_F(TimeIncomeTest, NewGameNeverSavedPaysNothing) {
    Start(0, 0, 0, true);
    EXPECT_EQ(Money().lowUnit, 0u);
    EXPECT_FALSE(Reported());
}

TEST_F(TimeIncomeTest, OverflowSkipsThePassButNotTheLoop) {
    Build();
    Assets().timePerEarningHigh = std::numeric_limits<uint64_t>::max();  // x 1.05 leaves 64 bits
    company->companyData->reputationTotalValue = 500;
    play->playData->recentConnectedTime = DateTime::Local(engine::Engine::Get().LocalNowTicks() - 60 * kSecond);
    StartAll();
    EXPECT_FALSE(Reported());
    Wait(5);
    EXPECT_EQ(Money().lowUnit, 0u);
    EXPECT_EQ(Money().highUnit, 0u);
    EXPECT_EQ(Logs("time income skipped"), 1);  // once, not every pass
    EXPECT_EQ(Logs("offline revenue skipped"), 1);

    asset->SetTimeEarning(1000, 0);
    EXPECT_EQ(info->showTimePerMoneyText->text, "초당 1,050$");
    Wait(1);
    EXPECT_EQ(Money().lowUnit, 2100u);
}

TEST_F(TimeIncomeTest, IncomeTextFollowsTheLevelAndTheReputation) {
    Start(1000, 0, 0);
    EXPECT_EQ(info->showTimePerMoneyText->text, "초당 1,000$");
    for (int i = 0; i < 30; ++i) touch->TouchIncome();  // level 2: x 1.0081
    ASSERT_EQ(level->Level(), 2);
    EXPECT_EQ(info->showTimePerMoneyText->text, "초당 1,008$");
    company->ReputationValue(5000);  // 150 %
    EXPECT_EQ(info->showTimePerMoneyText->text, "초당 1,512$");
}

TEST_F(TimeIncomeTest, PlayTimeCarriesIntoHours) {
    Build();
    play->playData->playTimeHour = 0;
    play->playData->playTimeMin = 59;
    play->playData->playTimeSec = 58;
    StartAll();
    Wait(1);
    EXPECT_EQ(playtime->Playtime_text->text, "플레이 시간: 59분 59초");
    Wait(1);
    EXPECT_EQ(play->playData->playTimeHour, 1);
    EXPECT_EQ(play->playData->playTimeMin, 0);
    EXPECT_EQ(play->playData->playTimeSec, 0);
    EXPECT_EQ(playtime->Playtime_text->text, "플레이 시간: 1시간 0분 0초");
    Wait(61);
    EXPECT_EQ(playtime->Playtime_text->text, "플레이 시간: 1시간 1분 1초");
}

TEST_F(TimeIncomeTest, DamagedPlayTimeIsKeptWithinTheClock) {
    struct Case {
        int hour, min, sec;
        const char* after;  // one tick later
    } cases[] = {
        {0, 0, 2147483647, "플레이 시간: 1분 0초"},
        {2147483647, 59, 59, "플레이 시간: 2147483647시간 0분 0초"},
        {-3, -1, -7, "플레이 시간: 0분 1초"},
    };
    for (auto& c : cases) {
        Build();
        play->playData->playTimeHour = c.hour;
        play->playData->playTimeMin = c.min;
        play->playData->playTimeSec = c.sec;
        StartAll();
        Wait(1);
        EXPECT_EQ(playtime->Playtime_text->text, c.after) << c.hour << ":" << c.min << ":" << c.sec;
        engine::Engine::Get().DestroyScene();
        order.clear();
    }
    bool logged = false;
    for (auto& t : traces) logged |= t.find("play time record out of range") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
