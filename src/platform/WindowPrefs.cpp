#include "platform/WindowPrefs.h"

#include <utility>

#include "platform/Engine.h"

namespace engine {

namespace {
constexpr const char* kWidth = "windowWidth";
constexpr const char* kHeight = "windowHeight";
constexpr const char* kMaximized = "windowMaximized";
constexpr const char* kFullScreen = "windowFullScreen";

// A flag stored as 0 or 1; anything else is the default.
bool Flag(const PlayerPrefs& prefs, const char* key) {
    if (!prefs.HasKey(key)) return false;
    int v = prefs.GetInt(key, -1);
    if (v == 0 || v == 1) return v == 1;
    Debug::Log(std::string("prefs.json: ") + key + " must be 0 or 1; the window opens without it");
    return false;
}
}  // namespace

WindowPrefs WindowPrefs::Load(const PlayerPrefs& prefs) {
    WindowPrefs w;
    if (prefs.HasKey(kWidth) || prefs.HasKey(kHeight)) {
        int width = prefs.GetInt(kWidth, 0), height = prefs.GetInt(kHeight, 0);
        if (width >= kMinWidth && height >= kMinHeight && width <= kMaxSide && height <= kMaxSide) {
            w.width = width;
            w.height = height;
        } else {
            Debug::Log("prefs.json: windowWidth x windowHeight must be from " + std::to_string(kMinWidth) + "x" +
                       std::to_string(kMinHeight) + " to " + std::to_string(kMaxSide) +
                       " a side; the window opens at 1280x720");
        }
    }
    w.maximized = Flag(prefs, kMaximized);
    w.fullScreen = Flag(prefs, kFullScreen);
    return w;
}

void WindowPrefs::Store(PlayerPrefs& prefs) const {
    const std::pair<const char*, int> values[] = {
        {kWidth, width}, {kHeight, height}, {kMaximized, maximized ? 1 : 0}, {kFullScreen, fullScreen ? 1 : 0}};
    for (auto& [key, v] : values)
        if (!prefs.HasKey(key) || prefs.GetInt(key, v + 1) != v) prefs.SetInt(key, v);
}

}  // namespace engine
