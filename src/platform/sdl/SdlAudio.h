#pragma once
#include <SDL_mixer.h>

#include <map>
#include <string>

namespace engine {
class AudioSource;
}

namespace sdlfront {

// The game's sounds through SDL2_mixer: one channel per playing source (a new clip replaces
// what the source played), one-shot sounds on free channels, volumes from the source and the
// settings' master volume. Without an audio device it stays silent.
class SdlAudio {
public:
    explicit SdlAudio(std::string soundDir);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool ok() const { return open_; }
    void Play(engine::AudioSource& source, const std::string& clip, bool oneShot);
    void Stop(engine::AudioSource& source);
    // Follows volume changes of the sources still playing.
    void Update();

private:
    Mix_Chunk* Chunk(const std::string& clip);
    std::string dir_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    // Looping and replacing sounds by source; a source stops its sound when it is destroyed.
    std::map<engine::AudioSource*, int> channels_;
};

}  // namespace sdlfront
