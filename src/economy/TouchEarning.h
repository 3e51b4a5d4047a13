#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}

class MessageManager;
class SettingManager;
class LevelManager;
class MacroDetector;

// One touch of the station: money per touch, experience, sound, the floating "+N$" and
// the count for the macro detector. Its once-a-second loop feeds the detector and, once a
// minute, draws the random factor that moves the money per touch around the passengers.
class TouchEarning : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    engine::Text* touchpersecond_text = nullptr;
    MessageManager* messageManager = nullptr;
    SettingManager* button_Option = nullptr;
    // Whether the floating text is on (the player's setting); on until the settings join.
    std::function<bool()> addedMoneyEffect;
    LevelManager* levelManager = nullptr;
    MacroDetector* macroDetector = nullptr;

    // Per cent, 70 to 130 when drawn (a colour card multiplies it); 0 until the first draw.
    METRO_CLASS_VALUE(TouchEarning, std::uint64_t, passengerRandomFactor, 0);
    // Seconds until the next draw; a colour card adds its duration.
    METRO_CLASS_VALUE(TouchEarning, int, randomSetTime, 0);

    int touchPerSecond = 0;
    // Set around a rare card's automatic touch: its even rhythm is no macro of the player's.
    bool automaticTouch = false;
    engine::AudioSource* touchAudio = nullptr;
    std::string audioclip;
    std::vector<engine::Animation*> addedMoneyEffectAni;
    std::vector<engine::Text*> addedMoneyTexts;

    void TouchIncome();
    void Start() override;
    // One pass of the per-second loop.
    void TouchTick();

private:
    void AddedMoneyEffect();
    engine::Routine TouchPerSecondLoop();

    int currentIndex = 0;
    int numOfChanged = 0;
    std::string low_, high_, float_;
};
