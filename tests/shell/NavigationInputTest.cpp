#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/RichText.h"
#include "platform/ScrollRect.h"
#include "shell/ContentSizeFitter.h"
#include "support/EngineFixture.h"
#include "ui/ContinuousPurchase.h"
#include "ui/EventTriggerEx.h"

using namespace engine;

namespace {

// A 400 x 300 list in the middle of the canvas, 1000 units of content, with a button that
// forwards drags (hold-to-buy style) and a plain one.
class NavigationInputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        EventSystem::Get().Reset();
        EventTriggerEx::isScroll = false;
        canvas = Root().AddChild("Canvas");
        canvas->rect.anchorMin = canvas->rect.anchorMax = canvas->rect.pivot = {0, 0};
        canvas->rect.sizeDelta = {1280, 720};
        view = canvas->AddChild("View");
        view->rect.sizeDelta = {400, 300};
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        content = view->AddChild("Content");
        content->rect.anchorMin = {0, 1};
        content->rect.anchorMax = {1, 1};
        content->rect.pivot = {0.5f, 1};
        content->rect.sizeDelta = {0, 1000};
        scroll->content = content;
        trigger = AddButton("Buy", -10, true);
        plain = AddButton("Plain", -100, false);
        AddButton("FarBelow", -600, false);
    }
    void TearDown() override {
        EventSystem::Get().Reset();
        EventTriggerEx::isScroll = false;
        EngineFixture::TearDown();
    }
    Button* AddButton(const std::string& name, float y, bool forwards) {
        auto* o = content->AddChild(name);
        o->rect.anchorMin = o->rect.anchorMax = {0.5f, 1};
        o->rect.pivot = {0.5f, 1};
        o->rect.anchoredPosition = {0, y};
        o->rect.sizeDelta = {300, 80};
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        b->onClick.push_back([this, name] { clicks.push_back(name); });
        b->onPointerDown.push_back([this, name] { events.push_back(name + " down"); });
        b->onPointerUp.push_back([this, name] { events.push_back(name + " up"); });
        if (forwards) o->AddComponent<EventTriggerEx>()->awoken = true;
        return b;
    }
    // Centre of the Buy button: the view spans y 210..510, the button 420..500.
    Vector2 buy{640, 460};

    GameObject* canvas = nullptr;
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    Button* trigger = nullptr;
    Button* plain = nullptr;
    std::vector<std::string> clicks, events;
};

TEST_F(NavigationInputTest, AShortDragLeavesIsScrollFalseAndAnyDragEndResetsIt) {
    auto& es = EventSystem::Get();
    es.PointerDown(0, buy);
    es.PointerMove(0, {640, 470});  // the drag begins here
    es.PointerMove(0, {640, 500});  // 30 units: under 5 % of 720
    EXPECT_FALSE(EventTriggerEx::isScroll);
    EXPECT_GT(content->rect.anchoredPosition.y, 0);  // the list scrolled although the finger is on a button
    es.PointerUp(0, {640, 500});
    EXPECT_FALSE(EventTriggerEx::isScroll);

    es.PointerDown(0, buy);
    es.PointerMove(0, {640, 470});
    es.PointerMove(0, {640, 510});  // 40 units from where the drag began
    EXPECT_TRUE(EventTriggerEx::isScroll);
    es.PointerUp(0, {640, 510});
    EXPECT_FALSE(EventTriggerEx::isScroll);
    // Scrolling is no purchase.
    EXPECT_TRUE(clicks.empty());
}

TEST_F(NavigationInputTest, PressAndReleaseReachTheButtonAndAStillPressClicks) {
    auto& es = EventSystem::Get();
    es.PointerDown(0, buy);
    EXPECT_TRUE(trigger->pressed);
    es.PointerMove(0, {642, 461});  // a tremble is no drag
    es.PointerUp(0, {642, 461});
    EXPECT_EQ(events, (std::vector<std::string>{"Buy down", "Buy up"}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Buy"});
    // Released elsewhere: no click.
    es.PointerDown(0, buy);
    es.PointerUp(0, {100, 100});
    EXPECT_EQ(clicks.size(), 1u);
    // Not interactable: nothing.
    trigger->interactable = false;
    es.PointerDown(0, buy);
    es.PointerUp(0, buy);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(NavigationInputTest, DraggingAPlainButtonScrollsTheListAndReleasesTheButton) {
    auto& es = EventSystem::Get();
    Vector2 p{640, 370};  // the plain button: 330..410
    es.PointerDown(0, p);
    EXPECT_TRUE(plain->pressed);
    es.PointerMove(0, {640, 400});
    EXPECT_FALSE(plain->pressed);
    EXPECT_EQ(events.back(), "Plain up");
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 30);
    es.PointerUp(0, {640, 400});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(NavigationInputTest, ScrollingStaysInsideTheContentAndObeysTheSwitch) {
    auto& es = EventSystem::Get();
    es.Wheel(buy, 0, -100);                                  // far down
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 700);  // 1000 of content in a 300 view
    es.Wheel(buy, 0, 100);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 0);
    scroll->vertical = false;
    es.Wheel(buy, 0, -1);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 0);
    // With scrolling off a drag on a button is still a press and click.
    es.PointerDown(0, buy);
    es.PointerMove(0, {640, 480});
    es.PointerUp(0, {640, 462});
    EXPECT_EQ(clicks, std::vector<std::string>{"Buy"});
}

TEST_F(NavigationInputTest, WhatTheListClipsOrHidesTakesNoTouch) {
    auto& es = EventSystem::Get();
    // FarBelow lies at y -600 in the content: outside the view, so not under the pointer.
    EXPECT_EQ(es.Raycast({640, 150}), nullptr);
    EXPECT_EQ(es.Raycast(buy), trigger->gameObject);
    trigger->gameObject->SetActive(false);
    EXPECT_EQ(es.Raycast(buy), view);
}

TEST_F(NavigationInputTest, TouchesListFollowsFingersFrameByFrame) {
    auto& es = EventSystem::Get();
    auto& touches = Engine::Get().touches;
    es.BeginFrame();
    es.PointerDown(3, {100, 100});
    es.PointerDown(4, {200, 100});
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, Touch::Phase::Began);
    es.BeginFrame();
    es.PointerMove(3, {110, 105});
    EXPECT_EQ(touches[0].phase, Touch::Phase::Moved);
    EXPECT_EQ(touches[0].delta, (Vector2{10, 5}));
    EXPECT_EQ(touches[1].phase, Touch::Phase::Stationary);
    es.PointerUp(4, {200, 100});
    EXPECT_EQ(touches[1].phase, Touch::Phase::Ended);
    es.BeginFrame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].delta, (Vector2{0, 0}));
}

TEST_F(NavigationInputTest, TypedTextRespectsTheFieldAndEndsTheEditOnEnter) {
    auto* o = canvas->AddChild("Amount");
    o->rect.sizeDelta = {200, 50};
    o->rect.anchoredPosition = {0, -300};
    o->AddComponent<Image>();
    auto* field = o->AddComponent<InputField>();
    field->contentType = InputField::Content::Integer;
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.push_back([&](const std::string& t) { ended.push_back(t); });
    auto& es = EventSystem::Get();
    es.PointerDown(1, {640, 60});
    es.PointerUp(1, {640, 60});
    ASSERT_EQ(es.focused(), field);
    es.TypeText("1a2");
    es.TypeText("345");
    EXPECT_EQ(field->text, "1234");
    es.Backspace();
    es.SetComposition("가");
    EXPECT_EQ(field->composition, "가");
    es.Submit();
    EXPECT_EQ(ended, std::vector<std::string>{"123"});
    EXPECT_FALSE(field->focused);
    EXPECT_EQ(field->composition, "");
}

TEST_F(NavigationInputTest, ContentGrowsToItsRows) {
    content->rect.sizeDelta.y = 0;
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    fitter->padding = 10;
    fitter->Fit();
    // Rows reach 600 + 80 below the top.
    EXPECT_FLOAT_EQ(content->rect.sizeDelta.y, 690);
    content->Find("FarBelow")->SetActive(false);
    fitter->Fit();
    EXPECT_FLOAT_EQ(content->rect.sizeDelta.y, 190);
}

TEST_F(NavigationInputTest, RichTextColourTagsBecomeRuns) {
    auto runs = RichText::Parse("돈 <color=red>부족</color> <color=#00FF00>+5</color><b>!</b> <colr=x>");
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "돈 ");
    EXPECT_FALSE(runs[0].colored);
    EXPECT_EQ(runs[1].text, "부족");
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[3].color, (Color{0, 1, 0, 1}));
    EXPECT_TRUE(runs[4].bold);
    EXPECT_EQ(runs[5].text, " <colr=x>");  // unknown tags stay as written
    const std::vector<std::pair<std::string, std::string>> strip = {
        {"<color=lime>a</color>b", "ab"},
        {"<color=green>1</color><color=orange>2</color><color=grey>3</color>", "123"},
        {"<color=#FF8800AA>x", "x"},
        {"a < b > c", "a < b > c"},
        {"<color=nocolour>z</color>", "<color=nocolour>z"},
    };
    for (auto& [in, out] : strip) EXPECT_EQ(RichText::Strip(in), out) << in;
}

// Hold-to-buy on the Buy button: a release buys (as a tap) only over the pressed button with
// the list unmoved.
TEST_F(NavigationInputTest, HoldToBuyTapsOnlyOnAReleaseThatIsAClick) {
    auto* cp = Root().AddChild("Hold")->AddComponent<ContinuousPurchase>();
    cp->awoken = true;
    int bought = 0;
    trigger->onPointerDown.push_back([&] { cp->StartPurchase([&] { ++bought; }); });
    trigger->onPointerUp.push_back([&] { cp->StopPurchase(); });
    plain->onPointerDown.push_back([&] { cp->StartPurchase([&] { ++bought; }); });
    plain->onPointerUp.push_back([&] { cp->StopPurchase(); });
    auto& es = EventSystem::Get();
    struct Case {
        const char* what;
        Vector2 press;
        std::vector<Vector2> moves;
        Vector2 release;
        int buys;
    } cases[] = {
        {"still press", buy, {}, buy, 1},
        {"short scroll under the flag", buy, {{640, 470}, {640, 490}}, {640, 490}, 0},
        {"slid off the button", buy, {{640, 380}, {900, 380}}, {900, 600}, 0},
        {"released outside the list", buy, {}, {100, 100}, 0},
        {"plain button handed to the list", {640, 370}, {{640, 400}}, {640, 400}, 0},
    };
    for (auto& c : cases) {
        content->rect.anchoredPosition = {0, 0};
        bought = 0;
        es.PointerDown(0, c.press);
        for (auto m : c.moves) es.PointerMove(0, m);
        es.PointerUp(0, c.release);
        EXPECT_EQ(bought, c.buys) << c.what;
        EXPECT_FALSE(cp->isPurchasing) << c.what;
    }
    // A lost pointer buys nothing either.
    bought = 0;
    es.PointerDown(0, buy);
    es.PointerCancel(0);
    EXPECT_EQ(bought, 0);
}

}  // namespace
