#include "platform/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

namespace {
std::string Errno(const std::string& path, const char* what) {
    return path + ": " + what + ": " + std::strerror(errno);
}
}  // namespace

std::string FileSystem::WriteTemp(const std::string& path, std::string_view bytes) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Errno(temp, "cannot create");
    std::string error;
    size_t done = 0;
    while (done < bytes.size() && error.empty()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR) error = Errno(temp, "cannot write");
        if (n > 0) done += static_cast<size_t>(n);
    }
    if (error.empty() && ::fsync(fd) != 0) error = Errno(temp, "cannot flush to disk");
    if (::close(fd) != 0 && error.empty()) error = Errno(temp, "cannot close");
    if (!error.empty()) ::unlink(temp.c_str());
    return error;
}

std::string FileSystem::CommitTemp(const std::string& path) {
    const std::string temp = path + ".tmp";
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string error = Errno(path, "cannot replace");
        ::unlink(temp.c_str());
        return error;
    }
    // Make the rename itself survive a power cut.
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

void FileSystem::DiscardTemp(const std::string& path) { ::unlink((path + ".tmp").c_str()); }

std::string FileSystem::WriteAtomic(const std::string& path, std::string_view bytes) {
    std::string error = WriteTemp(path, bytes);
    return error.empty() ? CommitTemp(path) : error;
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
