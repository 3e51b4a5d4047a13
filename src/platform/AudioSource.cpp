#include "platform/AudioSource.h"

#include "platform/Engine.h"

namespace engine {

AudioSource::~AudioSource() { Engine::Get().ForgetSound(*this); }

void AudioSource::Play() {
    if (mute || clip.empty()) return;
    Engine::Get().backend().PlaySound(*this, clip, false);
}

void AudioSource::PlayOneShot(const std::string& otherClip) {
    if (mute || otherClip.empty()) return;
    Engine::Get().backend().PlaySound(*this, otherClip, true);
}

void AudioSource::Stop() { Engine::Get().backend().StopSound(*this); }

}  // namespace engine
