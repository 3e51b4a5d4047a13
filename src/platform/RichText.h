#pragma once
#include <string>
#include <vector>

#include "platform/Color.h"

namespace engine {

// The rich-text tags the game writes into texts (<color=red>…</color>, <color=#RRGGBB>,
// <b>…</b>, <size=N> is ignored), split into runs the renderer draws in their colours.
// A tag it does not know stays as written, as the engine shows it.
class RichText {
public:
    struct Run {
        std::string text;
        bool colored = false;  // false: the text widget's own colour
        Color color;
        bool bold = false;
    };
    static std::vector<Run> Parse(const std::string& text);
    // The text without its tags.
    static std::string Strip(const std::string& text);
    // The engine's colour names (red, lime, green, orange, grey ...) and #RRGGBB(AA).
    static bool ParseColor(const std::string& value, Color& out);
};

}  // namespace engine
