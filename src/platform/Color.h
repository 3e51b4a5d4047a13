#pragma once
#include <string>

namespace engine {

// RGBA colour with float channels in 0..1, as the layouts and the scene write them.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Parses "#RRGGBB" or "#RRGGBBAA"; returns false and leaves `out` alone otherwise.
    static bool FromHex(const std::string& hex, Color& out);
    bool operator==(const Color&) const = default;
};

}  // namespace engine
