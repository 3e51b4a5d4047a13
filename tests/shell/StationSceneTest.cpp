#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "shell/BackgroundImageManager.h"
#include "shell/TrainBackgroundManager.h"
#include "shell/trainImageLock_Manager.h"
#include "support/GameFixture.h"

namespace {

using engine::Engine;
using engine::GameObject;

template <class T>
T* Manager(const char* name) {
    GameObject* o = Engine::Get().root().Find(std::string("Managers/") + name);
    return o ? o->GetComponent<T>() : nullptr;
}

class StationScene : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        train = Manager<TrainBackgroundManager>("TrainBackgroundManager");
        bg = Manager<BackgroundImageManager>("BackgroundImageManager");
        ASSERT_NE(train, nullptr);
        ASSERT_NE(bg, nullptr);
        train->passengerRandomFactor = [this] { return factor; };
        train->crowdFrameIndex = [this] { return frame; };
    }
    GameObject* TrainObject() { return train->trainAnimation->gameObject; }
    GameObject* ScreenDoors() { return train->trainDoorAnimations.at(1)->gameObject; }
    // Steps the clock until the condition holds; the time it took, or -1 after `limit` seconds.
    double Until(const std::function<bool()>& cond, double limit) {
        double t0 = Engine::Get().time();
        while (!cond()) {
            if (Engine::Get().time() - t0 > limit) return -1;
            Wait(0.02);
        }
        return Engine::Get().time() - t0;
    }

    TrainBackgroundManager* train = nullptr;
    BackgroundImageManager* bg = nullptr;
    std::uint64_t factor = 100;
    int frame = 0;
};

// One full cycle, twice: every stage waits within its range.
TEST_F(StationScene, TrainArrivesOpensClosesAndLeavesOnTime) {
    EXPECT_FALSE(TrainObject()->activeSelf());
    EXPECT_FALSE(train->doors->activeSelf());
    for (int round = 0; round < 2; ++round) {
        double arrive = Until([&] { return TrainObject()->activeSelf(); }, 60);
        EXPECT_GE(arrive, round == 0 ? 29.9 : 29.9 - 7);  // the first wait starts at boot
        EXPECT_LE(arrive, 50.1);
        // Arrival clip (4 s), then 1-3 s until the doors open.
        double open = Until([&] { return train->doors->activeSelf(); }, 20);
        EXPECT_GE(open, 4.0 + 1.0 - 0.05);
        EXPECT_LE(open, 4.0 + 3.0 + 0.05);
        EXPECT_TRUE(train->IsDoorOpened());
        // Opening clip (1 s), 4-8 s open, closing clip (1 s).
        double close = Until([&] { return !train->doors->activeSelf(); }, 20);
        EXPECT_GE(close, 1 + 4 + 1 - 0.05);
        EXPECT_LE(close, 1 + 8 + 1 + 0.05);
        EXPECT_FALSE(train->IsDoorOpened());
        EXPECT_TRUE(TrainObject()->activeSelf());
        // 1-3 s, then the departure clip (4 s).
        double gone = Until([&] { return !TrainObject()->activeSelf(); }, 20);
        EXPECT_GE(gone, 1 + 4 - 0.05);
        EXPECT_LE(gone, 3 + 4 + 0.05);
        EXPECT_FLOAT_EQ(TrainObject()->rect.anchoredPosition.x, -3840);
    }
}

// The crowd shows in the train only at a random factor of 100 or more, follows the waiting
// crowd's picture frame, and goes when the doors close.
TEST_F(StationScene, CrowdNeedsAFactorOfAHundred) {
    struct Case {
        std::uint64_t factor;
        bool crowd;
    };
    for (Case c : {Case{99, false}, Case{100, true}, Case{130, true}}) {
        factor = c.factor;
        ASSERT_GE(Until([&] { return train->doors->activeSelf(); }, 80), 0);
        EXPECT_EQ(train->massPeople->activeSelf(), c.crowd) << c.factor;
        if (c.crowd) {
            frame = 1;
            Wait(0.75);
            EXPECT_EQ(train->peopleInTrainImgs.at(0)->sprite, "train/train_crowd_1.svg");
            frame = 0;
            Wait(0.75);
            EXPECT_EQ(train->peopleInTrainImgs.at(0)->sprite, "train/train_crowd_0.svg");
        }
        ASSERT_GE(Until([&] { return !train->doors->activeSelf(); }, 20), 0);
        Wait(0.75);
        EXPECT_FALSE(train->massPeople->activeSelf()) << c.factor;
        ASSERT_GE(Until([&] { return !TrainObject()->activeSelf(); }, 20), 0);
    }
}

// The look sets both pictures and moves train and doors to its height at once; the screen
// doors are there and slide only on the screen-door look.
TEST_F(StationScene, PlatformLookMovesTrainAndShowsScreenDoors) {
    EXPECT_EQ(bg->backgroundType(), 0);
    EXPECT_EQ(bg->backgroundBackImage->sprite, "station/station_back_plain.svg");
    EXPECT_FALSE(ScreenDoors()->activeSelf());
    train->screendoorTrainY = -300;
    Call("BackgroundImageManager.ChangeBackground(1)");
    EXPECT_EQ(bg->backgroundType(), 1);
    EXPECT_EQ(bg->backgroundBackImage->sprite, "station/station_back_screendoor.svg");
    EXPECT_EQ(bg->backgroundFrontImage->sprite, "station/station_front_screendoor.svg");
    EXPECT_TRUE(ScreenDoors()->activeSelf());
    EXPECT_FLOAT_EQ(TrainObject()->rect.anchoredPosition.y, -300);
    EXPECT_FLOAT_EQ(train->doors->rect.anchoredPosition.y, -300);

    GameObject* leaf = ScreenDoors()->Find("Door0/LeafL");
    ASSERT_GE(Until([&] { return train->doors->activeSelf(); }, 80), 0);
    Wait(1.1);
    EXPECT_FLOAT_EQ(leaf->rect.anchoredPosition.x, -60);  // slid open with the train doors
    ASSERT_GE(Until([&] { return !train->doors->activeSelf(); }, 20), 0);
    EXPECT_FLOAT_EQ(leaf->rect.anchoredPosition.x, 0);

    // Unknown looks are refused and change nothing.
    Call("BackgroundImageManager.ChangeBackground(2)");
    Call("BackgroundImageManager.ChangeBackground(-1)");
    EXPECT_EQ(bg->backgroundType(), 1);
    Call("BackgroundImageManager.ChangeBackground(0)");
    EXPECT_FALSE(ScreenDoors()->activeSelf());
    EXPECT_FLOAT_EQ(TrainObject()->rect.anchoredPosition.y, -250);
}

// The screen-door look can be chosen only once it is unlocked.
TEST_F(StationScene, ChangeMenuLocksTheScreenDoorLook) {
    bool unlocked = false;
    bg->screenDoorLookUnlocked = [&] { return unlocked; };
    Call("BackgroundImageManager.SetChangeMenu(true)");
    EXPECT_EQ(Query("BackgroundImageManager.changeBackgroundMenu"), "active");
    EXPECT_FALSE(bg->screenDoorButton->CanReact());
    EXPECT_EQ(Query("BackgroundImageManager.screenDoorLock"), "active");
    bg->screenDoorButton->Click();
    EXPECT_EQ(bg->backgroundType(), 0);
    Call("BackgroundImageManager.SetChangeMenu(false)");
    EXPECT_EQ(Query("BackgroundImageManager.changeBackgroundMenu"), "inactive");

    unlocked = true;
    Call("BackgroundImageManager.SetChangeMenu(true)");
    EXPECT_TRUE(bg->screenDoorButton->CanReact());
    EXPECT_EQ(Query("BackgroundImageManager.screenDoorLock"), "inactive");
    bg->screenDoorButton->Click();
    EXPECT_EQ(bg->backgroundType(), 1);
}

// Lock pictures go once a second while the train menu is shown, for opened lines only.
TEST_F(StationScene, TrainLocksGoForOpenedLinesWhileTheMenuIsShown) {
    auto* locks = Manager<trainImageLock_Manager>("trainImageLock_Manager");
    ASSERT_NE(locks, nullptr);
    GameObject menu("BuyTrain");
    menu.SetActive(false);
    std::vector<std::unique_ptr<GameObject>> pics;
    locks->lockImage_train.clear();
    for (int i = 0; i < 8; ++i) {
        pics.push_back(std::make_unique<GameObject>("Lock"));
        locks->lockImage_train.push_back(pics.back().get());
    }
    locks->buyTrain_Menu = &menu;
    bool line4Open = true;
    locks->isExpanded = [&](int line) { return line == 3 && line4Open; };
    Wait(2);
    EXPECT_TRUE(pics[2]->activeSelf());  // menu hidden: nothing looked at
    menu.SetActive(true);
    Wait(1.05);
    EXPECT_FALSE(pics[2]->activeSelf());
    for (int i : {0, 1, 3, 4, 5, 6, 7}) EXPECT_TRUE(pics[static_cast<size_t>(i)]->activeSelf());
    line4Open = false;  // never locked again
    Wait(1.05);
    EXPECT_FALSE(pics[2]->activeSelf());
    locks->lockImage_train.clear();
    locks->buyTrain_Menu = nullptr;
}

}  // namespace

namespace {

// The look is part of the saved play record: it is there again after a restart.
TEST_F(StationScene, LookSurvivesARestart) {
    Call("BackgroundImageManager.ChangeBackground(1)");
    Call("DataManager.SaveAll()");
    Boot();
    auto* again = Manager<BackgroundImageManager>("BackgroundImageManager");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->backgroundType(), 1);
    EXPECT_EQ(again->backgroundBackImage->sprite, "station/station_back_screendoor.svg");
    EXPECT_EQ(Query("TrainBackgroundManager.trainDoorAnimations[1]"), "active");
}

}  // namespace
