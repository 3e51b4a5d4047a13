#pragma once
#include <string>

#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"
#include "platform/GameObject.h"

namespace engine {
class Registry;
}

// The game's sounds that no single controller owns: purchases without a sound of their own,
// refusals, the level-up fanfare, the train and its doors in the station scene, and the
// background music with its own volume (kept in the preference store, not in the save).
// A purchase also gives the button that made it a short pulse, so the player sees it went through.
class SoundBoard : public engine::Behaviour {
public:
    METRO_CLASS_VALUE(SoundBoard, SoundBoard*, instance, nullptr);
    // Preference key of the music volume, 0..1.
    static constexpr const char* kMusicVolumeKey = "musicVolume";
    static constexpr float kDefaultMusicVolume = 0.6f;

    void Register(engine::Registry& reg, int index = -1);

    // Each is a no-op before the scene exists (tests that build single controllers).
    static void Purchase();     // sound and pulse
    static void PulseButton();  // pulse only, for controllers that play their own sound
    static void Refusal();
    static void LevelUp();
    static void TrainArrival();
    static void TrainDeparture();
    static void Doors();

    // The music volume slider (0..1); out-of-range values are clamped, not stored.
    void SetMusicVolume(float v);
    float MusicVolume() const { return musicVolume_; }
    engine::AudioSource* music() const { return music_; }
    // How many pulses ran (tests).
    int pulses() const { return pulses_; }

    SoundBoard();
    ~SoundBoard() override;
    void Awake() override;
    void Start() override;

private:
    void PlayEffect(const std::string& clip);

    std::string lastClip_;
    double lastClipTime_ = -1;
    engine::AudioSource* effects_ = nullptr;
    engine::AudioSource* music_ = nullptr;
    float musicVolume_ = kDefaultMusicVolume;
    int pulses_ = 0;
};
