#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "economy/MyAsset.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/RectLayout.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "shell/ScrollController.h"
#include "shell/button_Exit.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

// The whole main screen, driven through its registered handlers and scene references.
class NavigationTest : public GameFixture {
protected:
    void SetUp() override {
        ScrollController::isScoll = 0;
        GameFixture::SetUp();
    }
    void Frame() { Wait(Engine::Get().frameStep); }
    GameObject* Obj(const std::string& ref) {
        int element;
        std::string err;
        auto* f = Registry::Get().FindField(ref, &element, &err);
        EXPECT_NE(f, nullptr) << err;
        return f ? f->object(element) : nullptr;
    }
    template <class T>
    T* Get(const std::string& ref) {
        GameObject* o = Obj(ref);
        return o ? o->GetComponent<T>() : nullptr;
    }
    bool Shown(const std::string& ref) { return Query(ref) == "active"; }
};

// Held down (the key repeats, or stays down for a second), the back key acts once: the exit
// question opens and keeps its line; the next press closes it again.
TEST_F(NavigationTest, BackKeyHeldActsOncePerPress) {
    for (int i = 0; i < 60; ++i) {
        Engine::Get().PressBackKey();  // the keyboard's repeats
        Frame();
    }
    ASSERT_TRUE(Shown("ButtonController.Exit"));
    const std::string question = Get<Text>("ButtonController.Exit_text")->text;
    EXPECT_NE(question, "");
    Frame();
    EXPECT_EQ(Get<Text>("ButtonController.Exit_text")->text, question);
    Engine::Get().ReleaseBackKey();
    Wait(1);
    EXPECT_TRUE(Shown("ButtonController.Exit"));
    EXPECT_EQ(Get<Text>("ButtonController.Exit_text")->text, question);
    Engine::Get().PressBackKey();
    Engine::Get().ReleaseBackKey();
    Frame();
    EXPECT_FALSE(Shown("ButtonController.Exit"));
    Wait(1);
    EXPECT_FALSE(Shown("ButtonController.Exit"));
}

// A tap of Escape pressed and released in one batch of events, before the frame runs.
TEST_F(NavigationTest, QuickBackKeyTapBetweenFramesOpensTheExitPanel) {
    Engine::Get().PressBackKey();
    Engine::Get().ReleaseBackKey();
    Frame();
    EXPECT_TRUE(Shown("ButtonController.Exit"));
    // Only that frame saw it: the panel closed again does not reopen.
    Call("button_Exit.PressKey(2)");
    Wait(1);
    EXPECT_FALSE(Shown("ButtonController.Exit"));
}

// With scrolling switched off, the page buttons still bring every entry of both side menus
// fully into view, where a tap reaches it.
TEST_F(NavigationTest, EverySideMenuEntryIsReachableWithScrollingOff) {
    // The first-launch tutorial lies over the screen; these presses are for the game below it.
    ASSERT_EQ(engine::Registry::Get().Invoke("TutorialManager.SkipTutorial()"), "");
    Call("ScrollController.PressKey(0)");
    for (int list = 0; list < 2; ++list) {
        auto* view =
            Get<ScrollRect>(list == 0 ? "ScrollController.Scrolls_main[0]" : "ScrollController.Scrolls_assets[0]");
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->vertical);
        EXPECT_TRUE(Shown("ScrollController.pageButtons[" + std::to_string(list * 2) + "]"));
        std::set<GameObject*> seen;
        for (int page = 0; page < 6; ++page) {
            RectLayout::Rect v = RectLayout::World(*view->gameObject);
            for (auto& entry : view->content->children()) {
                RectLayout::Rect r = RectLayout::World(*entry);
                Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
                if (r.y >= v.y - 0.5f && r.y + r.h <= v.y + v.h + 0.5f &&
                    EventSystem::Get().Raycast(centre) == entry.get())
                    seen.insert(entry.get());
            }
            Call("ScrollController.Page(" + std::to_string(list) + ",1)");
        }
        EXPECT_EQ(seen.size(), view->content->children().size()) << "list " << list;
    }
    // Switched on again: the page buttons go, dragging scrolls.
    Call("ScrollController.PressKey(0)");
    EXPECT_FALSE(Shown("ScrollController.pageButtons[0]"));
}

// Side menus longer than their window say so: a bar with a thumb of the visible share, and a
// fade with an arrow at each cut edge while entries lie beyond it. The wheel moves a whole row
// per notch, and every entry comes into view.
TEST_F(NavigationTest, SideMenusShowWhatIsCutOffAndTheWheelScrollsARowPerNotch) {
    ASSERT_EQ(engine::Registry::Get().Invoke("TutorialManager.SkipTutorial()"), "");
    Frame();
    for (int list = 0; list < 2; ++list) {
        auto* view =
            Get<ScrollRect>(list == 0 ? "ScrollController.Scrolls_main[0]" : "ScrollController.Scrolls_assets[0]");
        ASSERT_NE(view, nullptr);
        GameObject* box = view->gameObject->parent();
        auto shown = [&](const char* name) { return box->Find(name)->activeSelf(); };
        EXPECT_TRUE(shown("ScrollBar")) << list;
        EXPECT_TRUE(shown("FadeBottom")) << list;
        EXPECT_TRUE(shown("MoreDown")) << list;
        EXPECT_FALSE(shown("MoreUp")) << list;
        RectLayout::Rect v = RectLayout::World(*view->gameObject);
        const float thumb = RectLayout::World(*box->Find("ScrollBar/Thumb")).h;
        EXPECT_LT(thumb, v.h * 0.9f) << list;

        // One notch: the next row, at least.
        auto& c = view->content->children();
        const float pitch = c[0]->rect.anchoredPosition.y - c[1]->rect.anchoredPosition.y;
        Vector2 centre{v.x + v.w / 2, v.y + v.h / 2};
        EventSystem::Get().Wheel(centre, 0, -1);
        Frame();
        EXPECT_GE(view->content->rect.anchoredPosition.y, pitch - 0.5f) << list;
        EXPECT_TRUE(shown("MoreUp")) << list;

        // To the end: the last entry fully shown, nothing more below.
        for (int i = 0; i < 20; ++i) EventSystem::Get().Wheel(centre, 0, -1);
        Frame();
        RectLayout::Rect last = RectLayout::World(*c.back());
        EXPECT_GE(last.y, v.y - 0.5f) << list;
        EXPECT_FALSE(shown("MoreDown")) << list;
        EXPECT_FALSE(shown("FadeBottom")) << list;
        EXPECT_TRUE(shown("FadeTop")) << list;
        EXPECT_GT(RectLayout::World(*box->Find("ScrollBar/Thumb")).y,
                  RectLayout::World(*box->Find("ScrollBar")).y - 0.5f);

        // The arrow at the top brings the first entries back.
        Call("ScrollController.Page(" + std::to_string(list) + ",-1)");
        for (int i = 0; i < 5; ++i) Call("ScrollController.Page(" + std::to_string(list) + ",-1)");
        EXPECT_FALSE(shown("MoreUp")) << list;
        EXPECT_TRUE(shown("MoreDown")) << list;
    }
}

// Escape goes back one step at a time: the topmost popup, then the panels below it in the
// order they lie, and only with nothing open the exit question (its line the drawn one).
TEST_F(NavigationTest, BackKeyClosesTheTopmostPopupOrPanelOneAtATime) {
    Call("TutorialManager.SkipTutorial()");
    Call("MenuActiver.OpenMenu(0)");
    Call("MenuActiver.OpenBuyTrainMenu(0)");
    Call("ButtonController.PressKey(3)");
    Call("MessageManager.ShowPopupMessage(\"만기\")");
    Wait(1.5);
    // A second press while the popup closes does not reach past it.
    Engine::Get().PressBackKey();
    Engine::Get().ReleaseBackKey();
    Frame();
    Engine::Get().PressBackKey();
    Engine::Get().ReleaseBackKey();
    Frame();
    EXPECT_FALSE(Shown("ButtonController.Exit"));
    EXPECT_TRUE(Shown("ButtonController.Option_Menu"));
    Wait(1.5);
    Call("MessageManager.ShowPopupMessage(\"만기\")");
    Wait(1.5);
    const std::vector<std::string> order = {"MessageManager.popUpMessage", "ButtonController.Option_Menu",
                                            "MenuActiver.buyTrainRegionMenus[0]", "MenuActiver.basicMenus[0]"};
    for (size_t i = 0; i < order.size(); ++i) {
        for (size_t j = i; j < order.size(); ++j) ASSERT_TRUE(Shown(order[j])) << order[j] << " before step " << i;
        Engine::Get().PressBackKey();
        Engine::Get().ReleaseBackKey();
        Wait(1.5);  // the popup closes through its clip
        EXPECT_FALSE(Shown(order[i])) << order[i];
        EXPECT_FALSE(Shown("ButtonController.Exit")) << "step " << i;
    }
    Engine::Get().PressBackKey();
    Engine::Get().ReleaseBackKey();
    Frame();
    EXPECT_TRUE(Shown("ButtonController.Exit"));
    EXPECT_EQ(Get<Text>("ButtonController.Exit_text")->text, button_Exit::exit_string);
    EXPECT_EQ(button_Exit::QuestionFor(button_Exit::Random_exit), button_Exit::exit_string);
    // The status board, unfolded from the toolbar, folds away the same way.
    Engine::Get().PressBackKey();
    Engine::Get().ReleaseBackKey();
    Frame();
    EXPECT_FALSE(Shown("ButtonController.Exit"));
    Call("StatusBoardManager.SetStatusBoard()");
    Wait(1);
    ASSERT_TRUE(Shown("StatusBoardManager.statusBoardAni"));
    Engine::Get().PressBackKey();
    Engine::Get().ReleaseBackKey();
    Wait(1);
    EXPECT_FALSE(Shown("StatusBoardManager.statusBoardAni"));
    EXPECT_FALSE(Shown("ButtonController.Exit"));
}

// A side menu slid shut keeps its tab, named, as the way back; Escape with nothing open brings
// the last one shut back first, then the other, and only then asks whether to quit.
TEST_F(NavigationTest, BackKeyReopensSideMenusSlidShutBeforeAskingToQuit) {
    Call("TutorialManager.SkipTutorial()");
    GameObject* mainMenu = Obj("ButtonController.MainMenu");
    GameObject* assetMenu = Obj("ButtonController.AssetMenu");
    ASSERT_TRUE(mainMenu && assetMenu);
    const Vector2 mainOpen = mainMenu->rect.anchoredPosition, assetOpen = assetMenu->rect.anchoredPosition;
    auto back = [&] {
        Engine::Get().PressBackKey();
        Engine::Get().ReleaseBackKey();
        Wait(1);
    };
    Call("ButtonController.OpenMenu(1)");
    Call("ButtonController.OpenMenu(3)");
    Wait(1);
    ASSERT_NE(mainMenu->rect.anchoredPosition.x, mainOpen.x);
    ASSERT_NE(assetMenu->rect.anchoredPosition.x, assetOpen.x);
    for (auto [m, name] : {std::pair{mainMenu, "건설"}, std::pair{assetMenu, "경영"}}) {
        GameObject* open = m->Find("Tab/Open");
        ASSERT_NE(open, nullptr);
        std::string label = open->GetComponent<Text>()->text;
        std::erase(label, '\n');
        EXPECT_NE(label.find(name), std::string::npos) << label;
    }
    // A panel open over them goes first.
    Call("MenuActiver.OpenMenu(0)");
    back();
    EXPECT_FALSE(Shown("MenuActiver.basicMenus[0]"));
    EXPECT_NE(assetMenu->rect.anchoredPosition.x, assetOpen.x);
    back();
    EXPECT_FLOAT_EQ(assetMenu->rect.anchoredPosition.x, assetOpen.x);
    EXPECT_NE(mainMenu->rect.anchoredPosition.x, mainOpen.x);
    EXPECT_FALSE(Shown("ButtonController.Exit"));
    back();
    EXPECT_FLOAT_EQ(mainMenu->rect.anchoredPosition.x, mainOpen.x);
    EXPECT_FALSE(Shown("ButtonController.Exit"));
    back();
    EXPECT_TRUE(Shown("ButtonController.Exit"));
}

// Over a crime or a peddler, Escape is their no (refusing costs nothing, the peddler goes
// unpaid), not the exit question above them.
TEST_F(NavigationTest, BackKeyAnswersNoToACrimeOrAPeddler) {
    Call("TutorialManager.SkipTutorial()");
    for (const char* open : {"Company_Peace_Controller.executeCrime()", "PeddlerEvent_Manager.PressKey_test(0)"}) {
        Call(open);
        ASSERT_TRUE(Shown(std::string(open).rfind("Company", 0) == 0 ? "PeaceManager.Crime_Menu"
                                                                     : "PeddlerEvent_Manager.PeddlerEvent_Menu"))
            << open;
        Engine::Get().PressBackKey();
        Engine::Get().ReleaseBackKey();
        Wait(0.5);
        EXPECT_FALSE(Shown("PeaceManager.Crime_Menu")) << open;
        EXPECT_FALSE(Shown("PeddlerEvent_Manager.PeddlerEvent_Menu")) << open;
        EXPECT_FALSE(Shown("ButtonController.Exit")) << open;
    }
}

// Over the first-launch tutorial, which has no way back, Escape asks whether to quit, and the
// question lies above the tutorial where a click reaches it.
TEST_F(NavigationTest, BackKeyOverTheTutorialAsksToQuitAboveIt) {
    ASSERT_TRUE(Shown("TutorialManager.tutorialgroups[0]"));
    Engine::Get().PressBackKey();
    Engine::Get().ReleaseBackKey();
    Frame();
    ASSERT_TRUE(Shown("ButtonController.Exit"));
    EXPECT_TRUE(Shown("TutorialManager.tutorialgroups[0]"));
    GameObject* stay = Obj("ButtonController.Exit")->Find("Window/Stay");
    ASSERT_NE(stay, nullptr);
    RectLayout::Rect r = RectLayout::World(*stay);
    EXPECT_EQ(EventSystem::Get().Raycast({r.x + r.w / 2, r.y + r.h / 2}), stay);
    Engine::Get().PressBackKey();
    Engine::Get().ReleaseBackKey();
    Frame();
    EXPECT_FALSE(Shown("ButtonController.Exit"));
    EXPECT_TRUE(Shown("TutorialManager.tutorialgroups[0]"));
}

// The desktop's keys reach what they name and nothing else; none of them touches the station.
TEST_F(NavigationTest, KeysOpenTheBuildMenuHelpAndSaveAndMoveTheMapOnly) {
    using Key = KeyPress::Key;
    auto press = [&](Key k, int n = 0) {
        Engine::Get().PressKey({k, n});
        Frame();
    };
    Call("TutorialManager.SkipTutorial()");
    const uint64_t money = MyAsset::instance->MoneyLow();
    // Every key with nothing open: only its own action, never a touch.
    for (Key k : {Key::Confirm, Key::Left, Key::Right, Key::Up, Key::Down, Key::ZoomIn, Key::ZoomOut}) press(k);
    EXPECT_EQ(MyAsset::instance->MoneyLow(), money);
    EXPECT_FALSE(Shown("ButtonController.Exit"));
    // 1..n open the build menu's entries in their order; over an open panel they wait.
    auto* list = Obj("ButtonController.MainMenu")->Find("Window/List/Content");
    ASSERT_NE(list, nullptr);
    const std::string first = list->children().front()->name, second = list->children()[1]->name;
    press(Key::Number, 1);
    auto menu = [&](const std::string& entry) {
        return "MenuActiver.basicMenus[" + entry.substr(std::string("Menu").size()) + "]";
    };
    EXPECT_TRUE(Shown(menu(first)));
    press(Key::Number, 2);
    EXPECT_FALSE(Shown(menu(second)));
    Engine::Get().PressBackKey();
    Engine::Get().ReleaseBackKey();
    Frame();
    EXPECT_FALSE(Shown(menu(first)));
    press(Key::Number, 2);
    EXPECT_TRUE(Shown(menu(second)));
    press(Key::Number, 9);  // not a key of this list, and a panel is open: nothing
    // F1 over a panel opens the help; Ctrl+S saves with its toast.
    press(Key::Help);
    EXPECT_TRUE(Shown("ButtonController.Help_Menu"));
    press(Key::Save);
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "게임이 저장되었습니다.");
    for (int i = 0; i < 2; ++i) {
        Engine::Get().PressBackKey();
        Engine::Get().ReleaseBackKey();
        Frame();
    }
    EXPECT_FALSE(Shown("ButtonController.Help_Menu"));
    EXPECT_FALSE(Shown(menu(second)));
    // The map's keys while it is open: the view pans the arrow's way, + and − zoom.
    GameObject* map = Obj("MapController.imageTransform");
    Call("MapController.SetMapMenu(true)");
    const Vector2 at = map->rect.anchoredPosition;
    const float scale = map->rect.localScale.x;
    press(Key::Left);
    EXPECT_GT(map->rect.anchoredPosition.x, at.x);
    press(Key::Up);
    EXPECT_LT(map->rect.anchoredPosition.y, at.y);
    press(Key::ZoomIn);
    EXPECT_GT(map->rect.localScale.x, scale);
    press(Key::ZoomOut);
    EXPECT_FLOAT_EQ(map->rect.localScale.x, scale);
    // Enter confirms the topmost dialog: here the exit question, which quits.
    Engine::Get().PressBackKey();
    Engine::Get().ReleaseBackKey();
    Frame();
    EXPECT_FALSE(Shown("MapController.mapMenu"));
    Engine::Get().PressBackKey();
    Engine::Get().ReleaseBackKey();
    Frame();
    ASSERT_TRUE(Shown("ButtonController.Exit"));
    // (The engine's request is looked at here, before a host would act on it.)
    Engine::Get().PressKey({Key::Confirm});
    Engine::Get().Advance(2);  // the sign-out waits for the services' answer
    EXPECT_TRUE(Engine::Get().quitRequested);
    EXPECT_EQ(MyAsset::instance->MoneyLow(), money);
}

// Enter confirms what can be taken back, never the reset's last question; Escape backs out.
TEST_F(NavigationTest, EnterNeverErasesTheGame) {
    Call("TutorialManager.SkipTutorial()");
    Call("DataManager.SaveAll()");
    Call("ButtonController.PressKey(3)");
    Call("SettingManager.PressKey(2)");
    Call("button_Reset.PressKey(0)");
    ASSERT_TRUE(Shown("button_Reset.CheckReset_Menu"));
    Engine::Get().PressKey({KeyPress::Key::Confirm});
    Frame();
    EXPECT_TRUE(Shown("button_Reset.CheckReset_Menu"));
    EXPECT_FALSE(Engine::Get().reloadRequested);
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/generalData.dat"));
    Engine::Get().PressBackKey();
    Engine::Get().ReleaseBackKey();
    Frame();
    EXPECT_FALSE(Shown("button_Reset.CheckReset_Menu"));
    EXPECT_FALSE(Engine::Get().reloadRequested);
}

TEST_F(NavigationTest, ExitQuestionFollowsTheDraw) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "게임을 종료하실 겁니까? 정말로요?"},
        {20, "게임을 종료하실 겁니까? 정말로요?"},
        {21, "진짜로 게임 끄실거에요?"},
        {40, "진짜로 게임 끄실거에요?"},
        {41, "당신은 이게임을 끌지 말지 고민을 하게됩니다..."},
        {60, "당신은 이게임을 끌지 말지 고민을 하게됩니다..."},
        {61, "이 게임을 끄는 것을 후회하지 않으실 겁니까?"},
        {80, "이 게임을 끄는 것을 후회하지 않으실 겁니까?"},
        {81, "게임을 빨리 깰겁니까, 끄실겁니까"},
        {100, "게임을 빨리 깰겁니까, 끄실겁니까"},
    };
    for (auto& [r, q] : cases) EXPECT_EQ(button_Exit::QuestionFor(r), q) << r;
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        button_Exit::Random_Text();
        ASSERT_GE(button_Exit::Random_exit, 1);
        ASSERT_LE(button_Exit::Random_exit, 100);
        seen.insert(button_Exit::exit_string);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(NavigationTest, ExitCancelReturnsAndConfirmQuits) {
    Engine::Get().PressBackKey();
    Engine::Get().ReleaseBackKey();
    Frame();
    Call("button_Exit.PressKey(7)");  // not a key: nothing
    EXPECT_TRUE(Shown("ButtonController.Exit"));
    Call("button_Exit.PressKey(2)");
    EXPECT_FALSE(Shown("ButtonController.Exit"));
    EXPECT_TRUE(Shown("button_Exit._Main_Menu"));
    EXPECT_FALSE(Engine::Get().quitRequested);
    Call("button_Exit.PressKey(1)");
    Engine::Get().Advance(0.5);  // the sign-out waits for the services' answer
    EXPECT_TRUE(Engine::Get().quitRequested);
}

TEST_F(NavigationTest, SaveButtonShowsItsToastForASecond) {
    Call("ButtonController.PressKey(2)");
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "게임이 저장되었습니다.");
    EXPECT_EQ(Query("MessageManager.Normal_Message"), "게임이 저장되었습니다.");
    Wait(1.05);
    // Gone after its second (another toast may have taken its place meanwhile).
    EXPECT_NE(Query("MessageManager.Normal_Message"), "게임이 저장되었습니다.");
}

TEST_F(NavigationTest, SaveButtonAndExitConfirmWriteBothSaveFiles) {
    namespace fs = std::filesystem;
    auto files = [&] { return fs::exists(dataDir + "/generalData.dat") && fs::exists(dataDir + "/dataInfo.dat"); };
    fs::remove(dataDir + "/generalData.dat");
    fs::remove(dataDir + "/dataInfo.dat");
    Call("ButtonController.PressKey(2)");
    EXPECT_TRUE(files());
    fs::remove(dataDir + "/generalData.dat");
    fs::remove(dataDir + "/dataInfo.dat");
    Call("button_Exit.PressKey(1)");
    EXPECT_TRUE(files());
}

TEST_F(NavigationTest, OptionAndHelpButtonsShowTheirMenusWithTheButtonSound) {
    backend.sounds.clear();
    Call("ButtonController.PressKey(14)");
    EXPECT_TRUE(Shown("ButtonController.Help_Menu"));
    Call("ButtonController.PressKey(3)");
    EXPECT_TRUE(Shown("ButtonController.Option_Menu"));
    EXPECT_EQ(backend.sounds, (std::vector<std::string>{"button.wav", "button.wav"}));
    Call("ButtonController.PressKey(5)");
    EXPECT_EQ(backend.sounds.size(), 2u);
}

TEST_F(NavigationTest, SideMenusSlideShutAndOpenAgain) {
    auto* main = Obj("ButtonController.MainMenu");
    auto* assets = Obj("ButtonController.AssetMenu");
    Call("ButtonController.OpenMenu(1)");
    Call("ButtonController.OpenMenu(3)");
    EXPECT_TRUE(Get<Animation>("ButtonController.MainMenu_ani")->IsPlaying("MainMenuClose_ani"));
    Wait(0.45);
    EXPECT_EQ(main->rect.anchoredPosition, (Vector2{-270, -90}));
    EXPECT_EQ(assets->rect.anchoredPosition, (Vector2{270, -90}));
    Call("ButtonController.OpenMenu(0)");
    Call("ButtonController.OpenMenu(2)");
    Wait(0.45);
    EXPECT_EQ(main->rect.anchoredPosition, (Vector2{0, -90}));
    EXPECT_EQ(assets->rect.anchoredPosition, (Vector2{0, -90}));
}

TEST_F(NavigationTest, ReopeningBeforeTheCloseSettlesLeavesTheMenuOpen) {
    auto* main = Obj("ButtonController.MainMenu");
    Call("ButtonController.OpenMenu(1)");
    Wait(0.2);
    Call("ButtonController.OpenMenu(0)");
    Wait(1);
    EXPECT_EQ(main->rect.anchoredPosition, (Vector2{0, -90}));
}

TEST_F(NavigationTest, EveryBasicAndRegionMenuOpensAndCloses) {
    backend.sounds.clear();
    for (int k = 0; k < 18; ++k) {
        std::string ref = "MenuActiver.basicMenus[" + std::to_string(k) + "]";
        Call("MenuActiver.OpenMenu(" + std::to_string(k) + ")");
        EXPECT_TRUE(Shown(ref)) << k;
        Call("MenuActiver.CloseMenu(" + std::to_string(k) + ")");
        EXPECT_FALSE(Shown(ref)) << k;
    }
    // Opening plays the button sound; closing is silent.
    EXPECT_EQ(backend.sounds.size(), 18u);
    const std::vector<std::pair<std::string, std::string>> kinds = {
        {"BuyTrain", "buyTrainRegionMenus"},       {"BuyVehicleBase", "buyVehicleBaseRegionMenus"},
        {"BuyStation", "buyStationRegionMenus"},   {"BuyExpand", "buyExpandRegionMenus"},
        {"LineConnect", "lineConnectRegionMenus"}, {"TrainExpand", "trainExpandRegionMenus"},
        {"Screendoor", "screendoorRegionMenus"}};
    for (auto& [kind, list] : kinds)
        for (int r = 0; r < 4; ++r) {
            std::string ref = "MenuActiver." + list + "[" + std::to_string(r) + "]";
            Call("MenuActiver.Open" + kind + "Menu(" + std::to_string(r) + ")");
            EXPECT_TRUE(Shown(ref)) << ref;
            Call("MenuActiver.Close" + kind + "Menu(" + std::to_string(r) + ")");
            EXPECT_FALSE(Shown(ref)) << ref;
        }
    EXPECT_EQ(backend.sounds.size(), 18u);
    // A miswired region or menu number changes nothing.
    Call("MenuActiver.OpenBuyTrainMenu(9)");
    Call("MenuActiver.OpenMenu(-1)");
    Call("MenuActiver.OpenMenu(18)");
}

TEST_F(NavigationTest, StatusBoardOpensAndClosesWithItsButtonOffMeanwhile) {
    auto* button = Get<Button>("StatusBoardManager.statusBoardButton");
    auto* text = Get<Text>("StatusBoardManager.statusBoardButtonText");
    auto* board = Obj("StatusBoardManager.statusBoardAni");
    ASSERT_FALSE(board->activeSelf());
    Call("StatusBoardManager.SetStatusBoard()");
    EXPECT_TRUE(board->activeSelf());
    EXPECT_EQ(text->text, "현황판 닫기");
    EXPECT_FALSE(button->interactable);
    Wait(0.4);
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(board->activeSelf());
    Call("StatusBoardManager.SetStatusBoard()");
    EXPECT_EQ(text->text, "현황판 열기");
    EXPECT_FALSE(button->interactable);
    Wait(0.1);
    EXPECT_TRUE(board->activeSelf());  // still closing
    Wait(0.3);
    EXPECT_FALSE(board->activeSelf());
    EXPECT_TRUE(button->interactable);
}

TEST_F(NavigationTest, PageSwitchIgnoresTheCurrentPageAndLocksButtonsUntilTheFadeIn) {
    Call("StatusBoardManager.SetStatusBoard()");
    Wait(0.4);
    auto* fade = Get<Animation>("StatusBoardManager.stageBoardFadeAni");
    auto pageButton = [&](int i) {
        return Get<Button>("StatusBoardManager.switchBoardButtons[" + std::to_string(i) + "]");
    };
    auto page = [&](int i) { return Shown("StatusBoardManager.statusBoards[" + std::to_string(i) + "]"); };

    Call("StatusBoardManager.SetSwitchBoard(0)");
    EXPECT_FALSE(fade->isPlaying());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(pageButton(i)->interactable);

    Call("StatusBoardManager.SetSwitchBoard(2)");
    EXPECT_TRUE(fade->IsPlaying("StateBoardFade"));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(pageButton(i)->interactable);
    Wait(0.1);
    EXPECT_TRUE(page(0));  // the old page stays until the fade-out ends
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(pageButton(i)->interactable);
    Wait(0.15);
    EXPECT_FALSE(page(0));
    EXPECT_TRUE(page(2));
    EXPECT_TRUE(fade->isPlaying());  // fading back in, buttons already on
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(pageButton(i)->interactable);
    Wait(0.3);
    EXPECT_FALSE(fade->isPlaying());
    EXPECT_FLOAT_EQ(Obj("StatusBoardManager.stageBoardFadeAni")->groupAlpha, 1.0f);
}

TEST_F(NavigationTest, ScrollSwitchTurnsVerticalScrollingOffAndOn) {
    auto* text = Get<Text>("ScrollController.Onoff_text");
    auto* mainList = Get<ScrollRect>("ScrollController.Scrolls_main[0]");
    auto* assetList = Get<ScrollRect>("ScrollController.Scrolls_assets[0]");
    Call("ScrollController.PressKey(0)");
    EXPECT_EQ(text->text, "스크롤\n켜기");
    EXPECT_FALSE(mainList->vertical);
    EXPECT_FALSE(assetList->vertical);
    Call("ScrollController.PressKey(1)");  // not the switch
    EXPECT_FALSE(mainList->vertical);
    Call("ScrollController.PressKey(0)");
    EXPECT_EQ(text->text, "스크롤\n끄기");
    EXPECT_TRUE(mainList->vertical);
    EXPECT_TRUE(assetList->vertical);
}

TEST_F(NavigationTest, ScrollSwitchStateSurvivesASceneReloadConsistently) {
    Call("ScrollController.PressKey(0)");
    Application::ReloadScene();
    Wait(0.1);
    EXPECT_EQ(Get<Text>("ScrollController.Onoff_text")->text, "스크롤\n켜기");
    EXPECT_FALSE(Get<ScrollRect>("ScrollController.Scrolls_main[0]")->vertical);
}

// The station value panel is filled when it opens: the stations owned and line 1's count.
TEST_F(NavigationTest, StationValuePanelSaysWhatTheStationsBring) {
    ASSERT_EQ(engine::Registry::Get().Invoke("TutorialManager.SkipTutorial()"), "");
    Call("MenuActiver.OpenMenu(17)");
    GameObject* panel = Engine::Get().root().Find("Canvas/Panels/StationValueCondition/Window/Content");
    ASSERT_NE(panel, nullptr);
    const std::string summary = panel->Find("SummaryCard/Summary")->GetComponent<Text>()->text;
    const std::string lines = panel->Find("LinesCard/Lines")->GetComponent<Text>()->text;
    EXPECT_NE(summary.find("보유한 역: 3개"), std::string::npos) << summary;
    EXPECT_NE(lines.find("1호선: 열린 구간의 역 3/"), std::string::npos) << lines;
}

TEST_F(NavigationTest, HelpPagesTurnByHidingTheTopPage) {
    Call("ButtonController.PressKey(14)");
    EXPECT_TRUE(Shown("Help_Controller.topicsWindow"));
    Call("Help_Controller.PressKey(1)");
    EXPECT_TRUE(Shown("Help_Controller.Main_Help_group"));
    EXPECT_FALSE(Shown("Help_Controller.topicsWindow"));  // a page stands alone, not on the list
    Call("Help_Controller.PressKey_Main(1)");
    EXPECT_FALSE(Shown("Help_Controller.main1_image"));
    Call("Help_Controller.PressKey_Main(2)");
    EXPECT_FALSE(Shown("Help_Controller.main2_image"));
    Call("Help_Controller.PressKey_Main(3)");
    EXPECT_FALSE(Shown("Help_Controller.Main_Help_group"));
    EXPECT_TRUE(Shown("Help_Controller.topicsWindow"));
    EXPECT_EQ(Obj("Help_Controller.main1_image")->activeSelf(), true);
    EXPECT_EQ(Obj("Help_Controller.main2_image")->activeSelf(), true);

    Call("Help_Controller.PressKey(2)");
    Call("Help_Controller.PressKey_condition(1)");
    EXPECT_FALSE(Shown("Help_Controller.condition1_image"));
    Call("Help_Controller.PressKey_condition(2)");
    EXPECT_FALSE(Shown("Help_Controller.condition_Help_group"));
    EXPECT_TRUE(Obj("Help_Controller.condition1_image")->activeSelf());

    Call("Help_Controller.PressKey(3)");
    Call("Help_Controller.PressKey_recommend(2)");  // not a key
    EXPECT_TRUE(Shown("Help_Controller.recommend_Help_group"));
    Call("Help_Controller.PressKey_recommend(1)");
    EXPECT_FALSE(Shown("Help_Controller.recommend_Help_group"));
    Call("Help_Controller.PressKey(4)");
    EXPECT_TRUE(Shown("Help_Controller.QnA_image"));
    Call("Help_Controller.PressKey_QnA(0)");
    EXPECT_FALSE(Shown("Help_Controller.QnA_image"));
    Call("Help_Controller.PressKey(0)");
    EXPECT_FALSE(Shown("Help_Controller.Help_Menu"));
}

TEST_F(NavigationTest, ScreenGetsSixteenByNineAtItsWidth) {
    EXPECT_TRUE(backend.neverSleep);
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1080, 603}, {1280, 720}, {1920, 1080}, {1366, 765}}) {
        backend.width = w;
        backend.height = 2000;
        Boot();
        EXPECT_EQ(backend.width, w);
        EXPECT_EQ(backend.height, h) << w;
    }
}

}  // namespace
