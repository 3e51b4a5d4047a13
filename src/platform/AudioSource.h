#pragma once
#include <string>

#include "platform/ClassStatics.h"
#include "platform/Component.h"

namespace engine {

// A sound source: a clip name under data/sounds and a volume.
class AudioSource : public Component {
public:
    // Its sound stops with it, so the machine never holds a pointer to a dead source.
    ~AudioSource() override;
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    // Class-wide master volume from the settings, 0..1.
    METRO_CLASS_VALUE(AudioSource, float, masterVolume, 1);

    void Play();
    void PlayOneShot(const std::string& otherClip);
    void PlayOneShot() { PlayOneShot(clip); }
    void Stop();
};

}  // namespace engine
