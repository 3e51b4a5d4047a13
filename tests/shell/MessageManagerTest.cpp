#include "ui/MessageManager.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

class MessageManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        mm = Root().AddChild("Managers")->AddComponent<MessageManager>();
        mm->awoken = true;
        auto* ui = Root().AddChild("Canvas");
        mm->_Message = ui->AddChild("Toast");
        mm->_Message->SetActive(false);
        mm->Normal_Message = mm->_Message->AddChild("Text")->AddComponent<Text>();
        mm->popUpMessage = ui->AddChild("PopUp");
        mm->popUpMessage->SetActive(false);
        mm->popUpMessageAni = mm->popUpMessage->AddComponent<Animation>();
        mm->popUpMessageAni->AddClip({"PopUpMessage", 1.0f, {{"", AnimationTrack::Property::Scale, {{0, 0}, {1, 1}}}}});
        mm->popUpMessageText = mm->popUpMessage->AddChild("Text")->AddComponent<Text>();
        mm->popUpCloseButton = mm->popUpMessage->AddChild("Close")->AddComponent<Button>();
        mm->popUpCloseButton->onClick.push_back([this] { mm->ClosePopupMessage(); });
        auto* dialog = ui->AddChild("Check");
        dialog->SetActive(false);
        mm->commonCheckMenu = dialog->AddComponent<Image>();
        mm->checkTitleText = dialog->AddChild("Title")->AddComponent<Text>();
        mm->checkMessageText = dialog->AddChild("Message")->AddComponent<Text>();
    }
    bool ToastShown() const { return mm->_Message->activeSelf(); }
    MessageManager* mm = nullptr;
};

TEST_F(MessageManagerTest, NewToastReplacesTheOldAndCountsItsOwnTime) {
    mm->ShowMessage("first", 1);
    Wait(0.5);
    mm->ShowMessage("second", 1);
    EXPECT_EQ(mm->Normal_Message->text, "second");
    Wait(0.9);
    EXPECT_TRUE(ToastShown());
    Wait(0.2);
    EXPECT_FALSE(ToastShown());
    EXPECT_EQ(mm->Normal_Message->text, "");
}

TEST_F(MessageManagerTest, ShortToastAfterLongOneDropsTheRest) {
    mm->ShowMessage("long", 5);
    Wait(1);
    mm->ShowMessage("short", 1);
    Wait(0.95);
    EXPECT_TRUE(ToastShown());
    Wait(0.1);
    EXPECT_FALSE(ToastShown());  // 2 s after the first call, not 5
}

TEST_F(MessageManagerTest, CloseWithoutToastKeepsEverythingHidden) {
    mm->CloseMessage();
    EXPECT_FALSE(ToastShown());
    mm->ShowMessage("x", 1);
    mm->CloseMessage();
    EXPECT_FALSE(ToastShown());
    EXPECT_EQ(mm->Normal_Message->text, "x");  // the text stays until the next toast
    Wait(2);
    EXPECT_FALSE(ToastShown());
}

TEST_F(MessageManagerTest, DialogRunsItsActionOnlyOnConfirmAndOnce) {
    int runs = 0;
    bool dialogUpDuringAction = false;
    auto open = [&] {
        mm->OpenCommonCheckMenu("t", "m", Color{0, 1, 1, 1}, [&] {
            ++runs;
            dialogUpDuringAction = mm->commonCheckMenu->gameObject->activeSelf();
        });
    };
    open();
    EXPECT_EQ(mm->commonCheckMenu->color, (Color{0, 1, 1, 1}));
    mm->CommonCheckResult(false);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(mm->commonCheckMenu->gameObject->activeSelf());
    open();
    mm->CommonCheckResult(true);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(dialogUpDuringAction);
    EXPECT_FALSE(mm->commonCheckMenu->gameObject->activeSelf());
}

TEST_F(MessageManagerTest, PopupCloseButtonIsDeadWhileClosing) {
    mm->ShowPopupMessage("matured");
    Wait(1.2);
    mm->popUpCloseButton->Click();
    EXPECT_FALSE(mm->popUpCloseButton->enabled);
    EXPECT_TRUE(mm->popUpMessage->activeSelf());
    // A second press while closing does nothing: the closing routine is not started twice.
    size_t routines = Engine::Get().RoutineCount();
    mm->popUpCloseButton->Click();
    EXPECT_EQ(Engine::Get().RoutineCount(), routines);
    Wait(0.55);
    EXPECT_FALSE(mm->popUpMessage->activeSelf());
}

}  // namespace
