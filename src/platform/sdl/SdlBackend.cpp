#include "platform/sdl/SdlBackend.h"

#include <cstdio>

namespace sdlfront {

std::string SdlBackend::PlatformName() const { return std::string("Desktop ") + SDL_GetPlatform(); }

void SdlBackend::PlaySound(engine::AudioSource& source, const std::string& clip, bool oneShot) {
    if (audio_) audio_->Play(source, clip, oneShot);
}

void SdlBackend::StopSound(engine::AudioSource& source) {
    if (audio_) audio_->Stop(source);
}

void SdlBackend::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) std::fprintf(stderr, "metro: cannot open %s: %s\n", url.c_str(), SDL_GetError());
}

void SdlBackend::SetResolution(int width, int height, bool) {
    // Nothing to change: the canvas is always drawn at 16:9 inside the window.
    (void)width;
    (void)height;
}

void SdlBackend::SetNeverSleep(bool neverSleep) {
    if (neverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

}  // namespace sdlfront
