#pragma once
#include <string>

#include "platform/PlayerPrefs.h"

namespace engine {

// The desktop window as the player left it, kept in the preference store: its size when
// neither maximised nor full screen, and whether it was either. Values out of range (a hand-
// edited file) fall back to the defaults, each with a log line.
struct WindowPrefs {
    static constexpr int kMinWidth = 480, kMinHeight = 270, kMaxSide = 16384;
    int width = 1280, height = 720;
    bool maximized = false;
    bool fullScreen = false;

    static WindowPrefs Load(const PlayerPrefs& prefs);
    // Writes only what changed.
    void Store(PlayerPrefs& prefs) const;
};

}  // namespace engine
