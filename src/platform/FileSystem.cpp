#include "platform/FileSystem.h"

#include "platform/PairWriter.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> FileSystem::ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::string FileSystem::WriteAtomic(const std::string& path, std::string_view bytes) {
    const std::filesystem::path p(path);
    return PairWriter(p.parent_path().string()).Write({{p.filename().string(), bytes}});
}

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool FileSystem::CreateDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return !ec;
}

}  // namespace engine
