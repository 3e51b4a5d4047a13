/*
 * Plays sound effects and looping music through two audio sources, with static calls that reach
 * the current board through the instance pointer. Awake creates the sources before Start reads the
 * stored volume and starts the music. PlayEffect thins out quick repeats of one clip, and Purchase
 * adds a pulse on the last pressed button.
 */
#include "ui/SoundBoard.h"

#include <algorithm>
#include <cmath>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "ui/ButtonPulse.h"

using engine::Button;
using engine::GameObject;

SoundBoard::SoundBoard() { instance = this; }

SoundBoard::~SoundBoard() {
    // A newer board may have taken the pointer already; the old one must not clear it.
    if (instance == this) instance = nullptr;
}

void SoundBoard::Awake() {
    effects_ = gameObject->AddComponent<engine::AudioSource>();
    music_ = gameObject->AddComponent<engine::AudioSource>();
    music_->clip = "bgm_loop.wav";
    music_->loop = true;
}

void SoundBoard::Start() {
    float v = engine::Engine::Get().prefs().GetFloat(kMusicVolumeKey, kDefaultMusicVolume);
    // Written as a negation so that NaN, which fails both comparisons, also gets the default.
    if (!(v >= 0.0f && v <= 1.0f)) {
        engine::Engine::Get().Trace("log", "music volume in the preferences out of range: using the default");
        v = kDefaultMusicVolume;
    }
    musicVolume_ = v;
    music_->volume = v;
    music_->Play();
}

void SoundBoard::SetMusicVolume(float v) {
    // NaN is unequal to itself, and clamp would not remove it.
    if (!(v == v)) return;
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == musicVolume_) return;
    musicVolume_ = v;
    if (music_) music_->volume = v;
    engine::Engine::Get().prefs().SetFloat(kMusicVolumeKey, v);
}

void SoundBoard::PlayEffect(const std::string& clip) {
    if (!effects_) return;
    // Hold-to-buy repeats every 0.15 s: one purchase sound per 0.3 s is enough to hear it.
    double now = engine::Time::time();
    // Only the clip played last is held back: purchase at 0 s, error at 0.1 s and purchase at 0.2
    // s all sound. A time of -1 means nothing has played yet.
    if (clip == lastClip_ && lastClipTime_ >= 0 && now - lastClipTime_ < 0.3) return;
    lastClip_ = clip;
    lastClipTime_ = now;
    effects_->PlayOneShot(clip);
}

void SoundBoard::Purchase() {
    if (!instance) return;
    instance->PlayEffect("purchase.wav");
    PulseButton();
}

void SoundBoard::PulseButton() {
    if (!instance) return;
    Button* b = Button::lastPressed;
    if (!b || !b->gameObject->activeInHierarchy()) return;
    auto* pulse = b->gameObject->GetComponent<ButtonPulse>();
    // The added component is reused at later presses.
    if (!pulse) pulse = b->gameObject->AddComponent<ButtonPulse>();
    pulse->Play();
    ++instance->pulses_;
}

void SoundBoard::Refusal() {
    if (instance) instance->PlayEffect("error.wav");
}
void SoundBoard::LevelUp() {
    if (instance) instance->PlayEffect("level_up.wav");
}
void SoundBoard::TrainArrival() {
    if (instance) instance->PlayEffect("train_arrival.wav");
}
void SoundBoard::TrainDeparture() {
    if (instance) instance->PlayEffect("train_departure.wav");
}
void SoundBoard::Doors() {
    if (instance) instance->PlayEffect("door_chime.wav");
}

void SoundBoard::Register(engine::Registry& reg, int index) { METRO_METHOD(reg, "SoundBoard", index, SetMusicVolume); }
