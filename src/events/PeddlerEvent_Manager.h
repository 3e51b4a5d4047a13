#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}
class SettingManager;

// The peddler mini-game: every 90 to 299 seconds a peddler boards one of three trains and
// walks through the station; the player lets him go or guesses his train for a money reward
// that grows with the touch income. Keeps nothing in the saved state.
class PeddlerEvent_Manager : public engine::Behaviour {
public:
    engine::GameObject* PeddlerEvent_Menu = nullptr;
    engine::GameObject* G920_Menu = nullptr;
    engine::GameObject* Select_Menu = nullptr;
    std::vector<engine::GameObject*> Train_button;
    std::vector<engine::GameObject*> peddler_image;
    engine::Text* Result_text = nullptr;
    engine::GameObject* close_button = nullptr;
    engine::AudioSource* homeButtonAudio = nullptr;
    std::string audioclip = "peddler.wav";
    SettingManager* button_Option = nullptr;
    // The player's switch for the event; reads the stored settings until the settings panel joins.
    std::function<bool()> PeddlerEventGameActive;
    int clearTime = 60;
    // Seconds the panel may wait for the player on one screen before the peddler leaves (as
    // 안 사요 does, or the close after a result): an unanswered popup holds every other timed
    // popup back. 0 keeps it up.
    int answerSeconds = 60;
    // The peddler crossing the station scene while the event is open.
    engine::Animation* peddlerWalkAni = nullptr;
    // Seconds until the next appearance; an item card pushes it back by its duration.
    float eventOccurTimer = 0;

    void Register(engine::Registry& reg, int index = -1);

    void PressKey_homebutton(int nKey);
    void PressKey_select(int nKey);
    void PressKey_test(int nKey);

    void Start() override;

    int random_peddlerForTest() const { return random_peddler; }

private:
    engine::Routine Timer(float wTime);
    engine::Routine Success(float time, int opening);
    engine::Routine Fail(float time, int opening);
    void Initialize_Peddler();
    void RandomSummon();
    void Open();
    static void SetActive(engine::GameObject* o, bool on) {
        if (o) o->SetActive(on);
    }

    int random_peddler = 0;
    // Counts the set-ups, so an outcome that arrives after the panel started over leaves the new one alone.
    int opening_ = 0;
    engine::Coroutine unanswered_;
    engine::Routine LeaveUnanswered(int opening);
    // A choice was made and its outcome is not written yet.
    bool outcomePending_ = false;
};
