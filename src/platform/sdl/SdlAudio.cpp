#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cstdio>

#include "platform/AudioSource.h"

namespace sdlfront {

namespace {
int MixVolume(const engine::AudioSource& s) {
    if (s.mute) return 0;
    float v = std::clamp(s.volume * engine::AudioSource::masterVolume, 0.0f, 1.0f);
    return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

SdlAudio::SdlAudio(std::string soundDir) : dir_(std::move(soundDir)) {
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "metro: no sound (%s)\n", Mix_GetError());
        return;
    }
    Mix_AllocateChannels(32);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [k, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV((dir_ + "/" + clip).c_str());
    if (!c) std::fprintf(stderr, "metro: cannot load sound %s: %s\n", clip.c_str(), Mix_GetError());
    chunks_[clip] = c;
    return c;
}

void SdlAudio::Play(engine::AudioSource& source, const std::string& clip, bool oneShot) {
    if (!open_) return;
    Mix_Chunk* c = Chunk(clip);
    if (!c) return;
    if (oneShot) {
        int ch = Mix_PlayChannel(-1, c, 0);
        if (ch >= 0) Mix_Volume(ch, MixVolume(source));
        return;
    }
    Stop(source);
    int ch = Mix_PlayChannel(-1, c, source.loop ? -1 : 0);
    if (ch < 0) return;
    Mix_Volume(ch, MixVolume(source));
    channels_[&source] = ch;
}

void SdlAudio::Stop(engine::AudioSource& source) {
    auto it = channels_.find(&source);
    if (it == channels_.end()) return;
    if (Mix_Playing(it->second)) Mix_HaltChannel(it->second);
    channels_.erase(it);
}

void SdlAudio::Update() {
    for (auto it = channels_.begin(); it != channels_.end();) {
        if (!Mix_Playing(it->second)) {
            it = channels_.erase(it);
            continue;
        }
        Mix_Volume(it->second, MixVolume(*it->first));
        ++it;
    }
}

}  // namespace sdlfront
