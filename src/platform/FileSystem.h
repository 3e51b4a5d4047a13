#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Small file helpers for the data folder.
struct FileSystem {
    // Whole file as bytes; nullopt when it cannot be opened or read.
    static std::optional<std::string> ReadAll(const std::string& path);
    // Writes a temporary file beside `path`, flushes it to disk and renames it over `path`,
    // so a crash never leaves a half-written file. Returns an error text, empty on success.
    static std::string WriteAtomic(const std::string& path, std::string_view bytes);
    // The two halves of WriteAtomic, for writers that replace several files together:
    // WriteTemp leaves "<path>.tmp" written and flushed (or nothing, on failure);
    // CommitTemp renames it over `path` and makes the rename durable.
    static std::string WriteTemp(const std::string& path, std::string_view bytes);
    static std::string CommitTemp(const std::string& path);
    static void DiscardTemp(const std::string& path);
    static bool Exists(const std::string& path);
    static bool CreateDirectories(const std::string& path);
};

}  // namespace engine
