#pragma once
#include <SDL.h>

#include <string>

#include "platform/Backend.h"
#include "platform/sdl/SdlAudio.h"

namespace sdlfront {

// The engine's machine on the desktop: the window's game area as the screen, SDL2_mixer
// sound, the system browser for links, the screen saver held off.
class SdlBackend : public engine::Backend {
public:
    explicit SdlBackend(SdlAudio* audio) : audio_(audio) {}

    std::string PlatformName() const override;
    void PlaySound(engine::AudioSource& source, const std::string& clip, bool oneShot) override;
    void StopSound(engine::AudioSource& source) override;
    void OpenURL(const std::string& url) override;
    int ScreenWidth() const override { return gameW_; }
    int ScreenHeight() const override { return gameH_; }
    // The window is letterboxed to 16:9 already; a desktop player keeps the window they chose,
    // so this remembers the request instead of forcing full screen.
    void SetResolution(int width, int height, bool fullScreen) override;
    void SetNeverSleep(bool neverSleep) override;
    void SetTargetFrameRate(int fps) override { targetFps_ = fps > 0 ? fps : 60; }

    // The letterboxed game area in pixels, set by the front end when the window changes.
    void SetGameArea(int w, int h) {
        gameW_ = w;
        gameH_ = h;
    }
    int targetFrameRate() const { return targetFps_; }

private:
    SdlAudio* audio_;
    int gameW_ = 1280, gameH_ = 720;
    int targetFps_ = 60;
};

}  // namespace sdlfront
