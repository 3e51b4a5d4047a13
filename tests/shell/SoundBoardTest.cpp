#include <algorithm>

#include "network/NetworkFixture.h"
#include "platform/Button.h"
#include "ui/SoundBoard.h"

namespace {

class SoundBoardTest : public NetworkFixture {
protected:
    // The first button shown on the main screen, pressed as the player would.
    engine::Button* PressSomeButton() {
        engine::Button* found = nullptr;
        std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
            if (found || !o.activeInHierarchy()) return;
            if (auto* b = o.GetComponent<engine::Button>(); b && b->CanReact()) {
                found = b;
                return;
            }
            for (auto& c : o.children()) walk(*c);
        };
        walk(*engine::Engine::Get().root().Find("Canvas"));
        if (found) {
            found->PointerDown();
            found->PointerUp();
        }
        return found;
    }
    size_t Count(const std::string& clip) { return std::count(backend.sounds.begin(), backend.sounds.end(), clip); }
};

TEST_F(SoundBoardTest, PurchasesAndRefusalsAreHeardAndTheButtonPulses) {
    for (int i = 0; i < kLineCount; ++i) ClearLine(static_cast<Line>(i));
    SetPassengers(1, 1'000'000'000);
    engine::Button* b = PressSomeButton();
    ASSERT_NE(b, nullptr);
    const engine::Vector2 rest = b->gameObject->rect.localScale;

    SetMoney(0, 1000);
    Trains(Line::Line1)->PurchaseTrain();
    EXPECT_EQ(Count("purchase.wav"), 1u);
    Wait(0.1);
    EXPECT_GT(b->gameObject->rect.localScale.x, rest.x);
    Wait(0.5);
    EXPECT_FLOAT_EQ(b->gameObject->rect.localScale.x, rest.x);

    Wait(1);
    Trains(Line::Line1)->PurchaseVehicleBase(true);  // no base to expand: a toast, no purchase
    SetMoney(0, 0);
    Trains(Line::Line1)->PurchaseTrain();
    EXPECT_EQ(Count("error.wav"), 1u);
    EXPECT_EQ(Count("purchase.wav"), 1u);
}

TEST_F(SoundBoardTest, MusicLoopsWithItsOwnVolumeKeptInThePreferences) {
    ASSERT_NE(SoundBoard::instance, nullptr);
    EXPECT_EQ(Count("bgm_loop.wav"), 1u);
    EXPECT_TRUE(SoundBoard::instance->music()->loop);
    EXPECT_FLOAT_EQ(SoundBoard::instance->MusicVolume(), SoundBoard::kDefaultMusicVolume);
    Call("SoundBoard.SetMusicVolume(0.25)");
    Call("SoundBoard.SetMusicVolume(3)");  // a slider never sends this; clamped to full
    EXPECT_FLOAT_EQ(SoundBoard::instance->MusicVolume(), 1.0f);
    Call("SoundBoard.SetMusicVolume(0.25)");
    engine::Engine::Get().DestroyScene();
    Boot();
    EXPECT_FLOAT_EQ(SoundBoard::instance->MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(SoundBoard::instance->music()->volume, 0.25f);

    // A damaged entry reads as the default.
    engine::Engine::Get().prefs().SetFloat(SoundBoard::kMusicVolumeKey, -1);
    engine::Engine::Get().DestroyScene();
    Boot();
    EXPECT_FLOAT_EQ(SoundBoard::instance->MusicVolume(), SoundBoard::kDefaultMusicVolume);
}

}  // namespace
