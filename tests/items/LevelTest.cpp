#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "economy/EconomyFixture.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"

namespace {

class LevelTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        Build();
        lines = Root().AddChild("LineManager")->AddComponent<LineManager>();
        for (int i = 0; i < 26; ++i) {
            auto* c = Root().AddChild("Line" + std::to_string(i))->AddComponent<LineCollection>();
            c->line = static_cast<Line>(i);
            c->lineData = std::make_shared<LineData>();
            c->lineData->sectionExpanded = MakeArray<bool>(4);
            lines->lineCollections.push_back(c);
        }
        level->recentlyOpenedLine = [this] { return static_cast<int>(lines->GetRecentlyOpenedLine()); };
    }
    // Opens a section of line `a` (0 for line 1), the highest the player has opened.
    void OpenLine(int a) {
        for (auto* c : lines->lineCollections) (*c->lineData->sectionExpanded)[0] = false;
        (*lines->lineCollections[static_cast<size_t>(a)]->lineData->sectionExpanded)[0] = true;
    }
    int GainAt(int lvl) {
        level->levelData->level = lvl;
        level->levelData->exp = 0;
        level->AddExp();
        EXPECT_EQ(level->Level(), lvl);
        return level->Exp();
    }
    LineManager* lines = nullptr;
};

TEST_F(LevelTest, ExperiencePerTouchDependsOnTheOpenedLines) {
    StartAll();
    struct Case {
        int line, level, gain;
    };
    const Case cases[] = {
        {0, 5, 10},  {0, 10, 10},  {0, 12, 1},  // in line 1's band; ahead of it
        {3, 5, 30},                             // 2 bands behind line 4: (2 + 1) x 10
        {1, 5, 15},  {3, 25, 15},               // the band just below: (0.5 + 1) x 10
        {25, 1, 60}, {25, 41, 60},              // 5 or more behind: the last bonus
        {3, 31, 10}, {3, 40, 10},  {3, 41, 1},
    };
    for (const auto& c : cases) {
        OpenLine(c.line);
        EXPECT_EQ(GainAt(c.level), c.gain) << "line " << c.line << " level " << c.level;
    }
}

TEST_F(LevelTest, LevelLineAndRequiredExperience) {
    StartAll();
    EXPECT_EQ(level->RequiredExp(), 300);  // 10 x 0.03 x 1000
    EXPECT_EQ(level->levelInfoText->text, "Lv.1 (0.00%)");
    level->AddExp();
    EXPECT_EQ(level->levelInfoText->text, "Lv.1 (3.33%)");
    for (int i = 0; i < 29; ++i) level->AddExp();
    EXPECT_EQ(level->Level(), 2);
    EXPECT_EQ(level->Exp(), 0);
    EXPECT_EQ(level->RequiredExp(), 500);
    Wait(20);  // the bar has caught up with every gain
    EXPECT_FALSE(level->BarMoving());
    EXPECT_EQ(level->levelExpSlider->maxValue, 500.0f);
    EXPECT_EQ(level->levelExpSlider->value(), 0.0f);
    level->AddExp();
    Wait(1);
    EXPECT_EQ(level->levelExpSlider->value(), 10.0f);
}

// Touching fast across a level-up that lands exactly on the boundary (a movement from 0 to 0
// is queued): the bar must go on through the queue and catch up soon after touching stops.
TEST_F(LevelTest, BarCatchesUpAfterALevelUpOnTheBoundary) {
    StartAll();
    ASSERT_EQ(level->RequiredExp(), 300);
    for (int i = 0; i < 50; ++i) {
        level->AddExp();
        Wait(0.1);
    }
    ASSERT_EQ(level->Level(), 2);
    ASSERT_EQ(level->Exp(), 200);
    Wait(2);
    EXPECT_FALSE(level->BarMoving());
    EXPECT_EQ(level->PendingBarMoves(), 0u);
    EXPECT_EQ(level->levelExpSlider->maxValue, 500.0f);
    EXPECT_FLOAT_EQ(level->levelExpSlider->value(), 200.0f);
}

TEST_F(LevelTest, OneGainCanCrossTwoLevels) {
    level->expRatio = std::vector<float>(10, 0.5f);
    level->requiredTouch = std::vector<int>(26, 6);  // 3 touches, 30 experience a level
    OpenLine(25);                                    // far ahead of level 1: 60 a touch
    level->levelData->exp = 5;
    StartAll();
    level->AddExp();
    EXPECT_EQ(level->Level(), 3);
    EXPECT_EQ(level->Exp(), 5);
    // Up to the top, down and up again per level: four movements wait behind the first.
    EXPECT_TRUE(level->BarMoving());
    EXPECT_EQ(level->PendingBarMoves(), 4u);
    Wait(10);
    EXPECT_FALSE(level->BarMoving());
    EXPECT_EQ(level->levelExpSlider->value(), 5.0f);
}

TEST_F(LevelTest, TopLevelStopsTheExperience) {
    level->requiredTouch = {1000};  // one band: the highest level is 10
    level->levelData->level = 9;
    level->levelData->exp = 1790;  // 1800 needed
    StartAll();
    level->AddExp();
    EXPECT_EQ(level->Level(), 10);
    EXPECT_EQ(level->Exp(), 0);
    level->AddExp();
    EXPECT_EQ(level->Exp(), 0);
    EXPECT_EQ(level->levelInfoText->text, "Lv.10 (0.00%)");
}

TEST_F(LevelTest, RevenueMagnificationNeverFallsOnALevelUp) {
    StartAll();
    const std::pair<int, float> cases[] = {
        {1, 1.0f}, {2, 1.0081f}, {3, 1.015f}, {9, 1.082f}, {10, 1.1f}, {11, 1.103f}, {20, 1.2f}, {260, 3.6f},
    };
    for (auto [lvl, m] : cases) {
        level->levelData->level = lvl;
        EXPECT_NEAR(level->RevenueMagnification(), m, 1e-5) << lvl;
    }
    float last = 0;
    for (int lvl = 1; lvl <= level->MaxLevel(); ++lvl) {
        level->levelData->level = lvl;
        EXPECT_GE(level->RevenueMagnification(), last) << lvl;
        last = level->RevenueMagnification();
    }
    // The level multiplies the income per second.
    level->levelData->level = 10;
    asset->SetTimeEarning(1000, 0);
    EXPECT_EQ(time->finalTimeMoney().lowUnit, 1100u);
}

TEST_F(LevelTest, ExperienceNearTheIntegerTopIsClampedAtLoad) {
    level->levelData->level = 3;
    level->levelData->exp = 2147483600;
    StartAll();
    EXPECT_EQ(level->Level(), 3);
    EXPECT_EQ(level->Exp(), level->RequiredExp() - 1);
    level->AddExp();  // the next touch levels up once instead of overflowing
    EXPECT_EQ(level->Level(), 4);
    EXPECT_GE(level->Exp(), 0);
    EXPECT_LT(level->Exp(), level->RequiredExp());
}

TEST_F(LevelTest, DamagedRecordIsKeptWithinTheTable) {
    level->levelData->level = 999;
    level->levelData->exp = -5;
    StartAll();
    EXPECT_EQ(level->Level(), level->MaxLevel());
    EXPECT_EQ(level->Exp(), 0);
    bool logged = false;
    for (auto& t : traces) logged |= t.find("level record out of range") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
