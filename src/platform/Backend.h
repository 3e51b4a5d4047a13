#pragma once
#include <string>

namespace engine {

class AudioSource;

// What the engine asks of the machine it runs on. The desktop game gives an SDL backend;
// headless runs and tests use NullBackend, which only records.
class Backend {
public:
    virtual ~Backend() = default;
    virtual std::string PlatformName() const = 0;
    // Starts a sound; `oneShot` sounds overlap, others replace what the source played.
    virtual void PlaySound(AudioSource& source, const std::string& clip, bool oneShot) = 0;
    virtual void StopSound(AudioSource& source) = 0;
    virtual void OpenURL(const std::string& url) = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
    virtual void SetNeverSleep(bool neverSleep) = 0;
    virtual void SetTargetFrameRate(int fps) = 0;
};

}  // namespace engine
