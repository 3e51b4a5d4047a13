#pragma once
#include <optional>
#include <string>

namespace engine {

// Text resources of the game's data/ folder, read by path as the engine's resources are
// ("Json/line1" finds data/Json/line1.json).
struct Resources {
    static std::optional<std::string> LoadText(const std::string& path);
    // Full path of a resource file under data/, for loaders that want the file itself.
    static std::string PathOf(const std::string& relative);
};

}  // namespace engine
