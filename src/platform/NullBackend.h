#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace engine {

// Backend for headless runs and tests: no window, no sound; remembers the latest of what was
// asked (at most kKept sounds and links, the oldest half dropped when full), so a long run's
// memory stays flat.
class NullBackend : public Backend {
public:
    static constexpr size_t kKept = 512;

    std::string PlatformName() const override { return "Headless"; }
    void PlaySound(AudioSource&, const std::string& clip, bool) override { Keep(sounds, clip); }
    void StopSound(AudioSource&) override {}
    void OpenURL(const std::string& url) override { Keep(urls, url); }
    int ScreenWidth() const override { return width; }
    int ScreenHeight() const override { return height; }
    void SetResolution(int w, int h, bool) override {
        width = w;
        height = h;
    }
    void SetNeverSleep(bool v) override { neverSleep = v; }
    void SetTargetFrameRate(int fps) override { targetFrameRate = fps; }

    int width = 1280, height = 720;
    bool neverSleep = false;
    int targetFrameRate = 0;
    std::vector<std::string> sounds;
    std::vector<std::string> urls;

private:
    static void Keep(std::vector<std::string>& list, const std::string& what) {
        if (list.size() >= kKept) list.erase(list.begin(), list.begin() + kKept / 2);
        list.push_back(what);
    }
};

}  // namespace engine
