#include "events/AdNetworkManager.h"
#include "events/AdStandIn.h"
#include "events/VideoAdHelper.h"
#include "items/ItemManager.h"
#include "platform/AdPlacements.h"
#include "state/DataManager.h"
#include "support/GameFixture.h"

namespace {

class RewardedAds : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Find();
        Wait(1.5);  // the stand-ins load in a second
    }
    void Find() {
        ads = Manager<AdNetworkManager>("AdNetworkManager");
        helper = Manager<VideoAdHelper>("VideoAdHelper");
        im = Manager<ItemManager>("ItemManager");
        ASSERT_TRUE(ads && helper && im && engine::AdStandIn::instance);
    }
    int Watched() { return DataManager::instance->Held<RentData>()->numOfADWatch; }
    int CountToasts(const std::string& text) {
        int n = 0;
        for (auto& t : Toasts()) n += t == text;
        return n;
    }
    bool Ready(int i) { return helper->adButtons[static_cast<size_t>(i)]->interactable; }

    AdNetworkManager* ads = nullptr;
    VideoAdHelper* helper = nullptr;
    ItemManager* im = nullptr;
};

TEST_F(RewardedAds, EveryFifthRewardPays150AndEachIsSavedAtOnce) {
    int expected[] = {100, 100, 100, 100, 150, 100, 100, 100, 100, 150, 100};
    int points = 0;
    for (int k = 0; k < 11; ++k) {
        helper->Reward();
        points += expected[k];
        EXPECT_EQ(im->CardPoint(), points) << k;
    }
    EXPECT_EQ(Toasts().back(), "카드 포인트 100P가 지급되었습니다.");
    EXPECT_EQ(CountToasts("카드 포인트 150P가 지급되었습니다."), 2);
    game.Rebuild();  // no save in between: Reward saved by itself
    Find();
    EXPECT_EQ(Watched(), 11);
    EXPECT_EQ(im->CardPoint(), 1200);
}

TEST_F(RewardedAds, FirstServiceVideoCoolsDownFromTheShowAndPaysAtTheEnd) {
    ASSERT_TRUE(ads->RewardedVideoLoaded());
    ads->ShowRewardVideo();
    EXPECT_FALSE(Ready(0));
    EXPECT_EQ(Query("VideoAdHelper.coolTimeTexts[0]"), "600초");
    EXPECT_TRUE(helper->coolTimeObjs[0]->activeSelf());
    EXPECT_EQ(Query("AdStandIn.screen"), "active");
    Wait(4.5);
    EXPECT_EQ(im->CardPoint(), 0);  // still counting down
    Wait(1);
    EXPECT_EQ(im->CardPoint(), 100);
    EXPECT_EQ(Watched(), 1);
    Wait(2.5);
    EXPECT_EQ(Query("AdStandIn.screen"), "inactive");
    EXPECT_EQ(Query("VideoAdHelper.coolTimeTexts[0]"), "592초");
    Wait(1.5);
    EXPECT_TRUE(ads->RewardedVideoLoaded());  // reloaded after the closing
    Wait(600);
    EXPECT_TRUE(Ready(0));
    EXPECT_FALSE(helper->coolTimeObjs[0]->activeSelf());
    EXPECT_EQ(Watched(), 1);
}

TEST_F(RewardedAds, ClosingBeforeTheEndPaysNothing) {
    ads->ShowRewardedInterstitialAd();
    EXPECT_FALSE(Ready(2));
    Wait(2);
    Call("AdStandIn.Close()");
    Wait(10);
    EXPECT_EQ(im->CardPoint(), 0);
    EXPECT_EQ(Watched(), 0);
    EXPECT_FALSE(Ready(2));
}

TEST_F(RewardedAds, AnAdvertisementThatCannotLoadGivesOneToastAndNoCoolDown) {
    Call("AdStandIn.Mode(0, \"fail\")");
    ads->ShowRewardVideo();  // loaded before the switch: plays
    Wait(8);
    Wait(1.5);  // the reload after closing fails now
    traces.clear();
    helper->FinishCoolTime(0);
    ads->ShowRewardVideo();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"광고가 준비되지 않았습니다."});
    EXPECT_TRUE(Ready(0));
    EXPECT_EQ(Query("AdStandIn.screen"), "inactive");
}

TEST_F(RewardedAds, SecondServiceResults) {
    struct Case {
        const char* mode;
        int points;
        const char* toast;
    } cases[] = {{"finish", 100, nullptr}, {"skip", 0, nullptr}, {"fail", 0, "광고가 준비되지 않았습니다."}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Call(std::string("AdStandIn.Mode(1, \"") + c.mode + "\")");
        helper->FinishCoolTime(1);
        int before = im->CardPoint();
        traces.clear();
        helper->ShowRewardedAd();
        helper->ShowRewardedAd();  // pressed twice while waiting: still one advertisement
        Wait(1.2);                 // the placement's first advertisement loads on the first ask
        EXPECT_FALSE(Ready(1));    // the cool-down runs whatever the result
        Wait(10);
        EXPECT_EQ(im->CardPoint() - before, c.points);
        EXPECT_EQ(CountToasts("광고가 준비되지 않았습니다."), c.toast ? 1 : 0);
        EXPECT_FALSE(Ready(1));
        Wait(2);  // the placement loads its next advertisement
    }
}

TEST_F(RewardedAds, AfterARestartEveryButtonIsReadyAndNothingIsPaidTwice) {
    ads->ShowRewardVideo();
    Wait(6);  // rewarded, not yet closed
    EXPECT_EQ(Watched(), 1);
    helper->StartCoolTime(1);
    helper->StartCoolTime(2);
    game.Rebuild();
    Find();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Ready(i)) << i;
    EXPECT_EQ(Query("AdStandIn.screen"), "inactive");
    Wait(20);
    EXPECT_EQ(Watched(), 1);
    EXPECT_EQ(im->CardPoint(), 100);
}

TEST_F(RewardedAds, TheBannerShowsFromTheStartUntilDisabled) {
    EXPECT_EQ(Query("AdStandIn.banner"), "active");
    Call("AdNetworkManager.DisableAd()");
    EXPECT_EQ(Query("AdStandIn.banner"), "inactive");
}

TEST_F(RewardedAds, AServiceErrorGoesToTheLogOnly) {
    traces.clear();
    helper->Initialize("", "rewardedVideo", false);
    engine::AdPlacements::Initialize("", false);
    Wait(0.1);
    bool logged = false;
    for (auto& t : traces) logged |= t.find("advertising error:") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(Toasts().empty());
}

}  // namespace
