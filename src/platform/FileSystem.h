#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Small file helpers for the data folder.
struct FileSystem {
    // Whole file as bytes; nullopt when it cannot be opened or read.
    static std::optional<std::string> ReadAll(const std::string& path);
    // Writes a temporary file of its own beside `path`, flushes it to disk and renames it over
    // `path`, so a crash never leaves a half-written file (PairWriter, for one file). Returns an
    // error text, empty on success.
    static std::string WriteAtomic(const std::string& path, std::string_view bytes);
    static bool Exists(const std::string& path);
    static bool CreateDirectories(const std::string& path);
};

}  // namespace engine
