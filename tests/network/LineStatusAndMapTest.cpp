#include <map>

#include "economy/PlayManager.h"
#include "network/LineStatus.h"
#include "network/MapController.h"
#include "network/NetworkFixture.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/RectLayout.h"
#include "platform/Text.h"

namespace {

void PlayManager_ArrangeUnit(std::uint64_t low, std::uint64_t high, std::string& l, std::string& h) {
    PlayManager::ArrangeUnit(low, high, l, h, false);
}

class LineStatusPanel : public NetworkFixture {
protected:
    std::string Text(int line, int k) {
        return Query("LineStatus[" + std::to_string(line) + "].statusTexts[" + std::to_string(k) + "]");
    }
};

// Trains count up to 100; 3 of 7 sections opened is 42 %; the average goes on the slider and
// everything takes the line colour once the line is open.
TEST_F(LineStatusPanel, PercentagesAndColours) {
    ClearLine(Line::Line2);
    ASSERT_EQ(P(Line::Line2).Sections().size(), 7u);
    Call("LineStatus[1].SetStatus()");
    EXPECT_EQ(Text(1, 2), "0%");
    auto* status = Manager<LineStatus>("LineStatus[Line2]");
    EXPECT_EQ(status->statusTexts[2]->color, engine::Color::Gray());

    D(Line::Line2).numOfTrain = 120;
    (*D(Line::Line2).trainExpandStatus) = {0, 0, 90, 30};  // 180 + 90 = 270 lengthenings
    OpenSections(Line::Line2, {0, 1, 2});
    LineCollection::Set(D(Line::Line2).connected, 0, true);
    LineCollection::Set(D(Line::Line2).installed, 6, true);
    Call("LineStatus[1].SetStatus()");
    EXPECT_EQ(Text(1, 2), "100%");
    EXPECT_EQ(Text(1, 3), "42%");
    EXPECT_EQ(Text(1, 4), "14%");
    EXPECT_EQ(Text(1, 5), "90%");
    EXPECT_EQ(Text(1, 6), "14%");
    EXPECT_EQ(Query("LineStatus[1].progressSlider"), std::to_string((100 + 42 + 14 + 90 + 14) / 5));
    EXPECT_EQ(status->statusTexts[2]->color, status->lineColor);
    EXPECT_EQ(status->progressSliderFillImg->color, status->lineColor);
    EXPECT_NE(status->lineColor, engine::Color::White());
}

// The two amounts: the connected sections' income and the passengers of the line's trains.
TEST_F(LineStatusPanel, IncomeAndPassengers) {
    ClearLine(Line::Line1);
    const auto& p = P(Line::Line1);
    D(Line::Line1).numOfTrain = 4;
    (*D(Line::Line1).trainExpandStatus) = {3, 1, 0, 0};
    LineCollection::Set(D(Line::Line1).connected, 0, true);
    LineCollection::Set(D(Line::Line1).connected, 2, true);
    Call("LineStatus[0].SetStatus()");
    std::string low, high;
    PlayManager_ArrangeUnit(p.ConnectTimeMoney()[0] + p.ConnectTimeMoney()[2], 0, low, high);
    EXPECT_EQ(Text(0, 0), low + "$");
    std::uint64_t passengers = 4 * p.TrainPassenger() + 6 * p.TrainPassengerAdd() + p.TrainExapndPassenger();
    PlayManager_ArrangeUnit(passengers, 0, low, high);
    // Passengers count people: 명, never a dollar sign.
    EXPECT_EQ(Text(0, 1), (high.empty() ? low : high) + "명");
}

// The status rows refresh themselves while the map window is shown.
TEST_F(LineStatusPanel, RowsRefreshWhileShown) {
    Call("MapController.SetMapMenu(true)");
    D(Line::Line3).numOfTrain = 37;
    Wait(0.15);
    EXPECT_EQ(Text(2, 2), "37%");
}

class NetworkMap : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        map = Manager<MapController>("MapController");
        Call("MapController.SetMapMenu(true)");
    }
    engine::RectTransform& Rect() { return map->imageTransform->rect; }
    void Touches(std::vector<engine::Touch> t) {
        engine::Engine::Get().touches = std::move(t);
        engine::Engine::Get().inputVersion++;
    }
    MapController* map = nullptr;
};

TEST_F(NetworkMap, PanPinchClampAndReset) {
    using P = engine::Touch::Phase;
    ASSERT_FLOAT_EQ(Rect().localScale.x, 2.5f);
    Call("MapController.StartMove()");
    Touches({{0, {300, 300}, {12, -5}, P::Moved}});
    engine::Engine::Get().RunFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(Rect().anchoredPosition.x, 12);
    EXPECT_FLOAT_EQ(Rect().anchoredPosition.y, -5);
    Touches({{0, {300, 300}, {0, 0}, P::Stationary}});
    engine::Engine::Get().RunFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(Rect().anchoredPosition.x, 12);

    // Fingers moving far apart for many frames: the scale stops at the top.
    for (int f = 0; f < 200; ++f) {
        Touches({{0, {100, 300}, {-40, 0}, P::Moved}, {1, {900, 300}, {40, 0}, P::Moved}});
        engine::Engine::Get().RunFrame(1.0 / 60);
        ASSERT_LE(Rect().localScale.x, 7.5f);
        ASSERT_GE(Rect().localScale.x, 2.5f);
    }
    EXPECT_FLOAT_EQ(Rect().localScale.x, 7.5f);
    EXPECT_FLOAT_EQ(Rect().localScale.y, 7.5f);
    // And back together: it stops at the bottom.
    for (int f = 0; f < 200; ++f) {
        Touches({{0, {500, 300}, {40, 0}, P::Moved}, {1, {600, 300}, {-40, 0}, P::Moved}});
        engine::Engine::Get().RunFrame(1.0 / 60);
    }
    EXPECT_FLOAT_EQ(Rect().localScale.x, 2.5f);
    Call("MapController.EndMove()");
    Touches({});
    engine::Engine::Get().RunFrame(1.0 / 60);
    EXPECT_FALSE(map->isMoving());

    // The wheel over the map steps the scale, clamped the same way.
    auto* wheel = map->imageTransform->GetComponent<MapController::WheelTarget>();
    ASSERT_NE(wheel, nullptr);
    engine::PointerEventData e;
    e.scrollDelta = {0, 2};
    wheel->OnScroll(e);
    EXPECT_FLOAT_EQ(Rect().localScale.x, 3.0f);
    e.scrollDelta = {0, -9};
    wheel->OnScroll(e);
    EXPECT_FLOAT_EQ(Rect().localScale.x, 2.5f);
    for (int k = 0; k < 40; ++k) Call("MapController.WheelZoom(1)");
    EXPECT_FLOAT_EQ(Rect().localScale.x, 7.5f);
    Call("MapController.ResetMap()");
    EXPECT_FLOAT_EQ(Rect().localScale.x, 2.5f);
    EXPECT_FLOAT_EQ(Rect().anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(Rect().anchoredPosition.y, 0);
}

// A mouse drag over the map, in small moves with a frame between each, as the desktop sends it:
// the scroll view around the map must not take the drag away from the map's pan.
TEST_F(NetworkMap, DraggingThroughTheEventSystemPansByTheDistanceDragged) {
    // The first-launch tutorial lies over the screen; these presses are for the game below it.
    ASSERT_EQ(engine::Registry::Get().Invoke("TutorialManager.SkipTutorial()"), "");
    auto& es = engine::EventSystem::Get();
    es.Reset();
    engine::RectLayout::Rect r = engine::RectLayout::World(*map->imageTransform);
    engine::Vector2 at{r.x + r.w / 2, r.y + r.h / 2};
    ASSERT_EQ(es.Raycast(at), map->imageTransform);
    auto frame = [&] {
        engine::Engine::Get().RunFrame(1.0 / 60);
        es.BeginFrame();
    };
    es.BeginFrame();
    es.PointerDown(0, at);
    frame();
    for (int k = 1; k <= 50; ++k) {
        es.PointerMove(0, {at.x + 2.0f * k, at.y});
        frame();
    }
    EXPECT_TRUE(map->isMoving());
    es.PointerUp(0, {at.x + 100, at.y});
    frame();
    frame();
    EXPECT_NEAR(Rect().anchoredPosition.x, 100, 0.5);
    EXPECT_NEAR(Rect().anchoredPosition.y, 0, 0.5);
    EXPECT_FALSE(map->isMoving());
}

// Every line on the map carries its short name in a badge of its colour; a badge takes no
// touch, so a drag that starts on it still pans the map.
TEST_F(NetworkMap, EveryLineCarriesItsNameAndTheBadgesLeaveTheDragToTheMap) {
    Call("TutorialManager.SkipTutorial()");
    Call("MapController.SetMapMenu(true)");
    std::map<std::string, int> badges;
    int onTheMap = 0;  // badges inside the view and not under its buttons
    for (auto& c : map->imageTransform->children()) {
        const std::string& n = c->name;
        ASSERT_EQ(n.rfind("Badge", 0), 0u) << n;
        auto* t = c->GetComponent<engine::Text>();
        ASSERT_NE(t, nullptr) << n;
        EXPECT_FALSE(t->text.empty()) << n;
        EXPECT_FALSE(c->GetComponent<engine::Image>()->raycastTarget) << n;
        ++badges[n.substr(5, n.find('_') - 5)];
        engine::RectLayout::Rect r = engine::RectLayout::World(*c);
        engine::GameObject* hit = engine::EventSystem::Get().Raycast({r.x + r.w / 2, r.y + r.h / 2});
        EXPECT_TRUE(!hit || hit->name.rfind("Badge", 0) != 0) << n;
        if (hit == map->imageTransform) ++onTheMap;
    }
    EXPECT_GT(onTheMap, 10);
    ASSERT_EQ(badges.size(), 26u);
    // The capital's own numbered lines read as their numbers; others by name.
    EXPECT_EQ(map->imageTransform->Find("BadgeLine1_0")->GetComponent<engine::Text>()->text, "1");
    EXPECT_EQ(map->imageTransform->Find("BadgeSinBundang_0")->GetComponent<engine::Text>()->text, "신분당");
    EXPECT_EQ(map->imageTransform->Find("BadgeIncheon1_0")->GetComponent<engine::Text>()->text, "인천1");
}

TEST_F(NetworkMap, SectionHelpPages) {
    Call("LineSectionHelpController.OpenHelp()");
    EXPECT_EQ(Query("LineSectionHelpController.LinesectionHelp_Menu"), "active");
    for (int k = 1; k <= 9; ++k) {
        std::string page = k <= 4 ? "LineSectionHelpController.Line" + std::to_string(k) + "_Menu"
                                  : "LineSectionHelpController.Line_Menu[" + std::to_string(k - 5) + "]";
        Call("LineSectionHelpController.PressKey(" + std::to_string(k) + ")");
        EXPECT_EQ(Query(page), "active") << k;
        Call("LineSectionHelpController.PressKey_Back(" + std::to_string(k) + ")");
        EXPECT_EQ(Query(page), "inactive") << k;
    }
    Call("LineSectionHelpController.PressKey(10)");
    Call("LineSectionHelpController.PressKey_Back(0)");
    Call("LineSectionHelpController.PressKey(0)");
    EXPECT_EQ(Query("LineSectionHelpController.LinesectionHelp_Menu"), "inactive");
}

}  // namespace
