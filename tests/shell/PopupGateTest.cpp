#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "ui/PopupGate.h"

// The gate keeps its answer between changes of the scene: every change that opens or closes a
// popup must be seen at the next question.
TEST(PopupGate, AnswerFollowsEveryChangeOfTheLayers) {
    auto& engine = engine::Engine::Get();
    engine.DestroyScene();
    engine::GameObject* canvas = engine.root().AddChild("Canvas");
    engine::GameObject* popups = canvas->AddChild("Popups");
    engine::GameObject* messages = canvas->AddChild("Messages");
    EXPECT_FALSE(PopupGate::Busy());

    engine::GameObject* crime = popups->AddChild("Crime");
    EXPECT_FALSE(PopupGate::Busy()) << "a bare holder draws nothing";
    crime->AddComponent<engine::Image>();
    EXPECT_TRUE(PopupGate::Busy());
    crime->SetActive(false);
    EXPECT_FALSE(PopupGate::Busy());
    crime->SetActive(true);
    popups->SetActive(false);
    EXPECT_FALSE(PopupGate::Busy());
    EXPECT_FALSE(PopupGate::WindowOpen());

    engine::GameObject* check = messages->AddChild("CommonCheck");
    EXPECT_FALSE(PopupGate::Busy());
    check->AddChild("Box")->AddComponent<engine::Image>();
    EXPECT_TRUE(PopupGate::Busy());

    // A new scene with nothing open answers anew.
    engine.DestroyScene();
    EXPECT_FALSE(PopupGate::Busy());
}
