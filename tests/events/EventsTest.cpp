#include <filesystem>

#include "company/Company_Peace_Controller.h"
#include "economy/MyAsset.h"
#include "economy/TouchEarning.h"
#include "economy/TouchMoneyManager.h"
#include "events/EventManager.h"
#include "events/EventSettings.h"
#include "events/PeddlerEvent_Manager.h"
#include "items/ItemManager.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "platform/BuildSettings.h"
#include "platform/DocLinks.h"
#include "state/DataManager.h"
#include "support/GameFixture.h"
#include "ui/MessageManager.h"

namespace {

class Events : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Past the tutorial, and no crimes: the timed popups wait while either is up.
        Call("TutorialManager.SkipTutorial()");
        DataManager::instance->Held<SettingData>()->peaceEventGameActive = false;
        Find();
    }
    void Find() {
        em = Manager<EventManager>("EventManager");
        pm = Manager<PeddlerEvent_Manager>("PeddlerEvent_Manager");
        im = Manager<ItemManager>("ItemManager");
        ASSERT_TRUE(em && pm && im);
    }
    void SetFirstLineTrains(int n) {
        LineManager::instance->lineCollections[0]->lineData->numOfTrain = n;
        Call("DataManager.SaveAll()");
    }
    int Prompts() {
        int n = 0;
        for (auto& t : Toasts()) n += t == "업데이트가 어땠는지 설문조사 해주시고, 보상으로 카드 포인트를 받아보세요!";
        return n;
    }
    EventManager* em = nullptr;
    PeddlerEvent_Manager* pm = nullptr;
    ItemManager* im = nullptr;
};

TEST_F(Events, EachFavourPaysOnceAndOpensItsLinkEveryTime) {
    em->PressKey(2);
    EXPECT_EQ(im->CardPoint(), 350);
    EXPECT_EQ(LastToast(), "카드 포인트 350P가 지급되었습니다. 페이스북 좋아요 해주셔서 감사합니다!");
    em->PressKey(2);
    EXPECT_EQ(im->CardPoint(), 350);
    EXPECT_EQ(LastToast(), "이미 1회 지급이 된 상태 이므로 카드팩은 지급되지않았습니다.");
    em->PressKey(3);
    em->PressKey(4);
    EXPECT_EQ(im->CardPoint(), 1550);
    EXPECT_EQ(LastToast(), "카드 포인트 600P가 지급되었습니다.\n소중한 의견 정말 감사드립니다!");
    em->PressKey(3);
    EXPECT_EQ(LastToast(), "소중한 의견 정말 감사드립니다!");
    em->SetReportMenu(2);
    EXPECT_EQ(LastToast(), "소중한 의견 감사드립니다!");
    using engine::DocLinks;
    const std::string social = DocLinks::Resolve(build_settings::kLinkSocial);
    const std::string survey = DocLinks::Resolve(build_settings::kLinkSurvey);
    EXPECT_EQ(backend.urls,
              (std::vector<std::string>{social, social, survey, DocLinks::Resolve(build_settings::kLinkUpdateSurvey),
                                        survey, DocLinks::Resolve(build_settings::kLinkReport)}));
    em->PressKey(7);  // not a key
    EXPECT_EQ(im->CardPoint(), 1550);

    // Flags and points keep together through a save and a restart: no second reward.
    Call("DataManager.SaveAll()");
    game.Rebuild();
    Find();
    em->PressKey(2);
    em->PressKey(3);
    em->PressKey(4);
    EXPECT_EQ(im->CardPoint(), 1550);
}

TEST_F(Events, LinksAreThisProjectsOwnPagesAndOpenInTheBuildFolder) {
    for (const char* link :
         {build_settings::kLinkSocial, build_settings::kLinkSurvey, build_settings::kLinkUpdateSurvey,
          build_settings::kLinkReport, build_settings::kLinkPatchNotes}) {
        const std::string url = engine::DocLinks::Resolve(link);
        EXPECT_TRUE(url.ends_with(link)) << url;
        // The build folder's docs lead to the checkout's pages (an install's to its own).
        if (url.rfind("file://", 0) == 0) {
            EXPECT_TRUE(std::filesystem::is_regular_file(url.substr(7))) << url;
        }
    }
}

TEST_F(Events, MenusOpenAndClose) {
    em->PressKey(0);
    EXPECT_EQ(Query("EventManager.Event_Menu"), "active");
    em->PressKey(1);
    EXPECT_EQ(Query("EventManager.Event_Menu"), "inactive");
    em->SetReportMenu(0);
    EXPECT_EQ(Query("EventManager.reportMenu"), "active");
    em->SetReportMenu(1);
    EXPECT_EQ(Query("EventManager.reportMenu"), "inactive");
}

TEST_F(Events, ThePromptComesOnceTenMinutesAfterAStartWithATrain) {
    // Started without a train: no prompt in this run, even after buying one.
    SetFirstLineTrains(1);
    Wait(700);
    EXPECT_EQ(Prompts(), 0);

    game.Rebuild();
    Find();
    Wait(599);
    EXPECT_EQ(Prompts(), 0);
    em->PressKey(4);  // answered in the meantime: the prompt still comes
    Wait(2);
    EXPECT_EQ(Prompts(), 1);
    EXPECT_EQ(Query("EventManager.Event_Menu"), "active");
    Wait(1200);
    EXPECT_EQ(Prompts(), 1);

    Call("DataManager.SaveAll()");
    game.Rebuild();  // answered: no prompt any more
    Find();
    Wait(700);
    EXPECT_EQ(Prompts(), 1);
}

TEST_F(Events, PeddlerSwitchedOffStillDrawsItsWaits) {
    DataManager::instance->Held<SettingData>()->peddlerEventGameActive = false;
    float first = pm->eventOccurTimer;
    EXPECT_GE(first, 89.0f);
    Wait(first + 1);
    EXPECT_EQ(Query("PeddlerEvent_Manager.PeddlerEvent_Menu"), "inactive");
    EXPECT_GE(pm->eventOccurTimer, 88.0f);  // a new wait of 90..299 s is running
    EXPECT_LE(pm->eventOccurTimer, 299.0f);

    DataManager::instance->Held<SettingData>()->peddlerEventGameActive = true;
    Wait(pm->eventOccurTimer + 1);
    EXPECT_EQ(Query("PeddlerEvent_Manager.PeddlerEvent_Menu"), "active");
    EXPECT_EQ(Query("PeddlerEvent_Manager.G920_Menu"), "active");
}

TEST_F(Events, ACardPushesThePeddlerBack) {
    float before = pm->eventOccurTimer;
    im->colorCardAbilities[0].duration = 100;
    (*im->itemData->cardAmounts)[0] = 1;
    im->UseColorCard(0);
    EXPECT_FLOAT_EQ(pm->eventOccurTimer, before + 100);
}

TEST_F(Events, OneRewardPerRightGuessAndNoneForAWrongOne) {
    TouchEarning::randomSetTime = 1'000'000;                    // no new touch factor during the hunts
    pm->eventOccurTimer = 1e6f;                                 // and no new peddler
    Call("Company_Peace_Controller.eventOccurTimer(1000000)");  // nor a crime
    TouchMoneyManager::PassengersRandomLow(1000);
    int wins = 0, hunts = 300;
    for (int k = 0; k < hunts; ++k) {
        // The condition clocks renew the touch chain from the real passengers now and then.
        TouchMoneyManager::PassengersRandomLow(1000);
        TouchMoneyManager::TouchMoneyLow(1000);
        pm->PressKey_test(0);
        pm->PressKey_homebutton(0);
        int train = 0;
        for (int i = 0; i < 3; ++i)
            if (pm->peddler_image[static_cast<size_t>(i)]->activeSelf()) train = i + 1;
        ASSERT_NE(train, 0);
        int guess = k % 3 + 1;
        auto before = MyAsset::instance->MoneyLow();
        pm->PressKey_select(guess);
        pm->PressKey_select(guess);  // the buttons are gone: no second choice
        pm->PressKey_select(guess % 3 + 1);
        Wait(1.1);
        auto paid = MyAsset::instance->MoneyLow() - before;
        if (guess == train) {
            ++wins;
            // clearTime 60 s at five touches a second, at the money a touch brings then (other
            // clocks renew the touch chain from time to time).
            EXPECT_EQ(paid, 300u * TouchMoneyManager::TouchMoneyLow()) << "hunt " << k;
            EXPECT_EQ(Query("PeddlerEvent_Manager.Result_text").rfind("잡상인을 잡으셨습니다! 보상으로 ", 0), 0u);
        } else {
            EXPECT_EQ(paid, 0u);
            EXPECT_EQ(Query("PeddlerEvent_Manager.Result_text"), "잡상인을 놓쳤습니다... 다음엔 꼭 잡으세요!");
        }
        EXPECT_EQ(Query("PeddlerEvent_Manager.close_button"), "active");
        pm->PressKey_select(0);
        EXPECT_EQ(Query("PeddlerEvent_Manager.PeddlerEvent_Menu"), "inactive");
    }
    // One in three, within a wide margin.
    EXPECT_GT(wins, hunts / 3 - 40);
    EXPECT_LT(wins, hunts / 3 + 40);
}

TEST_F(Events, APeddlerDueDuringAnOutcomeLeavesTheResultShown) {
    Call("Company_Peace_Controller.eventOccurTimer(1000000)");
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right guess" : "wrong guess");
        pm->PressKey_test(0);
        pm->PressKey_homebutton(0);
        int train = 0;
        for (int i = 0; i < 3; ++i)
            if (pm->peddler_image[static_cast<size_t>(i)]->activeSelf()) train = i + 1;
        ASSERT_NE(train, 0);
        Wait(0.5);
        auto before = MyAsset::instance->MoneyLow();
        pm->PressKey_select(right ? train : train % 3 + 1);
        // The countdown's step under way (one second long, begun before the choice) ends it,
        // inside the outcome's second.
        pm->eventOccurTimer = 0.5f;
        Wait(1.2);
        // The appearance due waits behind the open panel: the outcome stays as it is.
        EXPECT_EQ(Query("PeddlerEvent_Manager.close_button"), "active");
        const std::string result = Query("PeddlerEvent_Manager.Result_text");
        if (right) {
            EXPECT_GT(MyAsset::instance->MoneyLow(), before);
            EXPECT_EQ(result.rfind("잡상인을 잡으셨습니다! 보상으로 ", 0), 0u) << result;
        } else {
            EXPECT_EQ(result, "잡상인을 놓쳤습니다... 다음엔 꼭 잡으세요!");
        }
        pm->PressKey_select(0);
        // Once the panel is closed the waiting peddler comes, and the timer draws its next wait.
        Wait(1.5);
        EXPECT_EQ(Query("PeddlerEvent_Manager.PeddlerEvent_Menu"), "active");
        EXPECT_EQ(Query("PeddlerEvent_Manager.Result_text"), "");
        EXPECT_GE(pm->eventOccurTimer, 88.0f);
        pm->PressKey_homebutton(1);
    }
}

TEST_F(Events, LettingThePeddlerGoPaysNothing) {
    auto before = MyAsset::instance->MoneyLow();
    pm->PressKey_test(0);
    pm->PressKey_homebutton(1);
    EXPECT_EQ(Query("PeddlerEvent_Manager.PeddlerEvent_Menu"), "inactive");
    pm->PressKey_homebutton(5);
    pm->PressKey_select(9);
    Wait(2);
    EXPECT_EQ(MyAsset::instance->MoneyLow(), before);
}

// A timed popup due while something is open waits for it, and the next one waits for that one:
// never two at once, never over a dialog, the options or the tutorial.
TEST_F(Events, TimedPopupsWaitBehindWhatIsOpenAndComeOneAtATime) {
    auto shown = [](const char* path) { return engine::Engine::Get().root().Find(path)->activeSelf(); };
    auto* mm = Manager<MessageManager>("MessageManager");
    ASSERT_NE(mm, nullptr);
    mm->ShowMessage("nothing open", 1);
    const float home = mm->_Message->rect.anchoredPosition.y;
    Call("TutorialManager.ReTutorial()");  // a confirmation dialog
    pm->eventOccurTimer = 2;
    Wait(10);
    EXPECT_FALSE(shown("Canvas/Popups/Peddler"));
    Call("MessageManager.CommonCheckResult(false)");
    Call("ButtonController.PressKey(3)");  // the options
    Wait(10);
    EXPECT_FALSE(shown("Canvas/Popups/Peddler"));
    Call("SettingManager.PressKey(1)");
    Wait(1.5);
    ASSERT_TRUE(shown("Canvas/Popups/Peddler"));

    // A toast over it goes to the bottom edge, off the popup's title; back up once it is gone.
    mm->ShowMessage("over the peddler", 1);
    EXPECT_LT(mm->_Message->rect.anchoredPosition.y, -600);

    // A crime due meanwhile comes after the peddler is let go.
    DataManager::instance->Held<SettingData>()->peaceEventGameActive = true;
    auto* peace = Manager<Company_Peace_Controller>("Company_Peace_Controller");
    ASSERT_NE(peace, nullptr);
    peace->eventOccurTimer = 2;
    Wait(10);
    EXPECT_FALSE(shown("Canvas/Popups/Crime"));
    EXPECT_TRUE(shown("Canvas/Popups/Peddler"));
    pm->PressKey_homebutton(1);
    Wait(1.1);
    EXPECT_TRUE(shown("Canvas/Popups/Crime"));
    EXPECT_FALSE(shown("Canvas/Popups/Peddler"));

    // And the next peddler after the crime.
    pm->eventOccurTimer = 1;
    Wait(5);
    EXPECT_FALSE(shown("Canvas/Popups/Peddler"));
    Call("PeaceManager.PressKey_Choice(0)");
    Wait(1.1);
    EXPECT_TRUE(shown("Canvas/Popups/Peddler"));
    pm->PressKey_homebutton(1);
    mm->ShowMessage("nothing open", 1);
    EXPECT_EQ(mm->_Message->rect.anchoredPosition.y, home);
}

// A popup nobody answers does not hold the others back for ever: after a minute the crime's
// question counts as refused (no penalty), the peddler walks off (nothing paid), and a result
// closes; whatever waited behind each comes next.
TEST_F(Events, UnansweredTimedPopupsCloseThemselvesAndLetTheNextCome) {
    auto shown = [](const char* path) { return engine::Engine::Get().root().Find(path)->activeSelf(); };
    auto* peace = Manager<Company_Peace_Controller>("Company_Peace_Controller");
    ASSERT_NE(peace, nullptr);
    const LargeVariable money = MyAsset::instance->Money();

    Call("Company_Peace_Controller.executeCrime()");
    pm->eventOccurTimer = 1;
    Wait(50);
    EXPECT_TRUE(shown("Canvas/Popups/Crime"));
    EXPECT_FALSE(shown("Canvas/Popups/Peddler"));
    Wait(11);
    EXPECT_FALSE(shown("Canvas/Popups/Crime"));
    EXPECT_EQ(LastToast(), "범죄 해결을 거절하였습니다.(패널티x)");
    EXPECT_EQ(MyAsset::instance->Money().Compare(money), 0);
    Wait(1.1);
    ASSERT_TRUE(shown("Canvas/Popups/Peddler"));

    DataManager::instance->Held<SettingData>()->peaceEventGameActive = true;
    peace->eventOccurTimer = 2;
    Wait(50);
    EXPECT_TRUE(shown("Canvas/Popups/Peddler"));
    EXPECT_FALSE(shown("Canvas/Popups/Crime"));
    Wait(11);
    EXPECT_FALSE(shown("Canvas/Popups/Peddler"));
    EXPECT_EQ(MyAsset::instance->Money().Compare(money), 0);
    Wait(1.1);
    ASSERT_TRUE(shown("Canvas/Popups/Crime"));

    // Accepted and left alone, the chase fails by itself; its result then closes after a minute.
    Call("PeaceManager.PressKey_Choice(1)");
    Wait(10);
    ASSERT_TRUE(shown("Canvas/Popups/Crime/Window/Fail"));
    Wait(61);
    EXPECT_FALSE(shown("Canvas/Popups/Crime"));
}

}  // namespace

namespace {

TEST(EventSettingsData, ShippedValuesLoadCleanAndBadOnesKeepTheBuiltIn) {
    std::vector<std::string> errors;
    EventSettings s = EventSettings::Load(Game::DefaultResourceDir() + "/events.json", &errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(s.coolTime, 600);

    const std::string file = std::string(METRO_BINARY_DIR) + "/events-bad.json";
    FILE* f = std::fopen(file.c_str(), "w");
    std::fputs(R"({"coolTime": {"value": -5}, "adSeconds": {"value": 2.5}, "testMode": {"value": "yes"},
                   "clearTime": {"value": 30}})",
               f);
    std::fclose(f);
    errors.clear();
    EventSettings bad = EventSettings::Load(file, &errors);
    EventSettings builtIn;
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(bad.coolTime, builtIn.coolTime);
    EXPECT_EQ(bad.adSeconds, builtIn.adSeconds);
    EXPECT_FALSE(bad.testMode);
    EXPECT_EQ(bad.clearTime, 30);
}

}  // namespace
