#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "ui/ColorUpdater.h"
#include "ui/UpdateDisplay.h"

using namespace engine;

namespace {

class PanelRefreshTest : public EngineFixture {
protected:
    UpdateDisplay* MakePanel(bool active) {
        auto* panel = Root().AddChild("Panel");
        panel->SetActive(active);
        auto* ud = panel->AddComponent<UpdateDisplay>();
        ud->awoken = true;
        return ud;
    }
};

TEST_F(PanelRefreshTest, RefreshStartsOnlyIfActionsExistWhenShown) {
    auto* ud = MakePanel(true);  // shown before anyone added a refresh action
    int ticks = 0;
    ud->onEnableUpdate.push_back([&] { ++ticks; });
    Wait(1);
    EXPECT_EQ(ticks, 0);
    ud->gameObject->SetActive(false);
    ud->gameObject->SetActive(true);
    Wait(0.35);
    EXPECT_EQ(ticks, 3);
}

TEST_F(PanelRefreshTest, ShowAndHideWithinATickRunsOnEnableOnly) {
    auto* ud = MakePanel(false);
    int once = 0, ticks = 0;
    ud->onEnable.push_back([&] { ++once; });
    ud->onEnableUpdate.push_back([&] { ++ticks; });
    ud->gameObject->SetActive(true);
    Wait(0.05);
    ud->gameObject->SetActive(false);
    Wait(1);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(ticks, 0);
}

TEST_F(PanelRefreshTest, ActionAddedWhileRunningJoinsAtNextTick) {
    auto* ud = MakePanel(false);
    std::vector<int> order;
    ud->onEnableUpdate.push_back([&] { order.push_back(1); });
    ud->gameObject->SetActive(true);
    Wait(0.15);
    ud->onEnableUpdate.push_back([&] { order.push_back(2); });
    Wait(0.1);
    EXPECT_EQ(order, (std::vector<int>{1, 1, 2}));
}

TEST_F(PanelRefreshTest, SecondColouringLoopSurvivesOneStop) {
    auto* cu = Root().AddChild("Colour")->AddComponent<ColorUpdater>();
    int a = 0, b = 0;
    cu->StartUpdateButtonColor([&] { ++a; });
    cu->StartUpdateButtonColor([&] { ++b; });
    cu->StopUpdateButtonColor();  // stops only the held (second) loop
    Wait(0.5);
    EXPECT_GE(a, 4);
    EXPECT_EQ(b, 0);
    int line = -1;
    cu->StartUpdateButtonColor([&](int l) { line = l; }, 5);
    Wait(0.15);
    EXPECT_EQ(line, 5);
}

}  // namespace
