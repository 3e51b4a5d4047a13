#pragma once
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace engine {

// Backend for headless runs and tests: no window, no sound; remembers what was asked.
class NullBackend : public Backend {
public:
    std::string PlatformName() const override { return "Headless"; }
    void PlaySound(AudioSource&, const std::string& clip, bool) override { sounds.push_back(clip); }
    void StopSound(AudioSource&) override {}
    void OpenURL(const std::string& url) override { urls.push_back(url); }
    int ScreenWidth() const override { return width; }
    int ScreenHeight() const override { return height; }
    void SetResolution(int w, int h, bool) override { width = w; height = h; }
    void SetNeverSleep(bool v) override { neverSleep = v; }
    void SetTargetFrameRate(int fps) override { targetFrameRate = fps; }

    int width = 1280, height = 720;
    bool neverSleep = false;
    int targetFrameRate = 0;
    std::vector<std::string> sounds;
    std::vector<std::string> urls;
};

}  // namespace engine
