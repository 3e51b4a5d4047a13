#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Small file helpers for the data folder.
struct FileSystem {
    // What a read found. A refusal names the file and the reason in `error`.
    struct ReadResult {
        enum class Status {
            Read,
            Missing,   // no such file
            NotAFile,  // a link, a FIFO, a device or a folder: nothing of it was read
            TooLarge,  // larger than the cap of its kind
            Failed,    // no permission, an input/output error
        };
        Status status = Status::Missing;
        std::string bytes;
        std::string error;
        bool ok() const { return status == Status::Read; }
    };
    enum class Links { Refuse, Follow };

    // The one way the game and its tools read a file. Only a regular file is read: it is
    // opened without blocking (a FIFO cannot hang the caller), without following a link, and
    // checked again once open; one larger than `maxBytes` is refused before a byte is read.
    static ReadResult Read(const std::string& path, size_t maxBytes, Links links = Links::Refuse);
    // The start of the file up to and including its first '\n', at most `maxHeadBytes`; the
    // rest is not read. Refused like Read when the whole file is larger than `maxBytes`.
    static ReadResult ReadHead(const std::string& path, size_t maxHeadBytes, size_t maxBytes);
    // A text resource shipped with the game (links followed: packages link shared files);
    // nullopt when there is none or it is refused (logged).
    static std::optional<std::string> ReadAll(const std::string& path);
    static constexpr size_t kMaxResourceBytes = size_t{16} << 20;

    // Writes a temporary file of its own beside `path`, flushes it to disk and renames it over
    // `path`, so a crash never leaves a half-written file (PairWriter, for one file). Returns an
    // error text, empty on success.
    static std::string WriteAtomic(const std::string& path, std::string_view bytes);
    // Renames a file that could not be read to "<name>.unreadable-YYYYMMDD-HHMMSS" (local
    // time; "-2", "-3" … when taken), so nothing written next replaces it. The new path, or ""
    // and the reason in *error.
    static std::string KeepAside(const std::string& path, std::string* error = nullptr);
    static bool Exists(const std::string& path);
    static bool CreateDirectories(const std::string& path);
};

}  // namespace engine
