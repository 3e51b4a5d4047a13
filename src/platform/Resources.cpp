#include "platform/Resources.h"

#include "platform/Engine.h"
#include "platform/FileSystem.h"

namespace engine {

std::string Resources::PathOf(const std::string& relative) { return Engine::Get().resourceDir() + "/" + relative; }

std::optional<std::string> Resources::LoadText(const std::string& path) {
    // A resource path never leaves the data folder.
    if (path.find("..") != std::string::npos || (!path.empty() && path[0] == '/')) return std::nullopt;
    for (const char* ext : {"", ".json", ".txt"}) {
        auto bytes = FileSystem::ReadAll(PathOf(path + ext));
        if (bytes) return bytes;
    }
    return std::nullopt;
}

}  // namespace engine
