#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/Engine.h"
#include "platform/PairWriter.h"

namespace engine {

namespace {

using Status = FileSystem::ReadResult::Status;

const char* KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

bool Refuse(FileSystem::ReadResult& r, Status status, std::string error) {
    r.status = status;
    r.error = std::move(error);
    r.bytes.clear();
    return false;
}

bool RefuseErrno(FileSystem::ReadResult& r, const std::string& path, const char* what) {
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR)
        return Refuse(r, Status::Missing, path + ": " + what + ": " + std::strerror(err));
    if (err == ELOOP) return Refuse(r, Status::NotAFile, path + ": a link, not a regular file");
    return Refuse(r, Status::Failed, path + ": " + what + ": " + std::strerror(err));
}

bool CheckKindAndSize(FileSystem::ReadResult& r, const std::string& path, const struct stat& st, size_t maxBytes) {
    if (!S_ISREG(st.st_mode))
        return Refuse(r, Status::NotAFile, path + ": " + KindOf(st.st_mode) + ", not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return Refuse(r, Status::TooLarge,
                      path + ": " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
                          " such a file may have");
    return true;
}

// An open descriptor of the regular file at `path`, or -1 with the refusal in `r`. The name
// is looked at before opening, so no FIFO or device is ever opened, and the open file again,
// in case something else was put there meanwhile.
// One read, tried again when a signal cut it short; -1 with errno on a real failure.
ssize_t ReadSome(int fd, void* buf, size_t n) {
    for (;;) {
        const ssize_t got = ::read(fd, buf, n);
        if (got >= 0 || errno != EINTR) return got;
    }
}

int OpenRegular(const std::string& path, size_t maxBytes, FileSystem::Links links, FileSystem::ReadResult& r) {
    struct stat st {};
    const bool follow = links == FileSystem::Links::Follow;
    if ((follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) {
        RefuseErrno(r, path, "cannot open");
        return -1;
    }
    if (!CheckKindAndSize(r, path, st, maxBytes)) return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        RefuseErrno(r, path, "cannot open");
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        RefuseErrno(r, path, "cannot read");
        ::close(fd);
        return -1;
    }
    if (!CheckKindAndSize(r, path, st, maxBytes)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

FileSystem::ReadResult FileSystem::Read(const std::string& path, size_t maxBytes, Links links) {
    ReadResult r;
    const int fd = OpenRegular(path, maxBytes, links, r);
    if (fd < 0) return r;
    struct stat st {};
    ::fstat(fd, &st);
    std::string& out = r.bytes;
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    for (;;) {
        if (done == out.size()) {
            // The file grew since it was measured: read on, one byte past the cap at most.
            if (done > maxBytes) {
                ::close(fd);
                Refuse(r, Status::TooLarge,
                       path + ": more than the " + std::to_string(maxBytes) + " bytes such a file may have");
                return r;
            }
            out.resize(std::min(done + 4096, maxBytes + 1));
        }
        const ssize_t n = ReadSome(fd, out.data() + done, out.size() - done);
        if (n < 0) {
            RefuseErrno(r, path, "cannot read");
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (done > maxBytes) {
        Refuse(r, Status::TooLarge,
               path + ": more than the " + std::to_string(maxBytes) + " bytes such a file may have");
        return r;
    }
    out.resize(done);
    r.status = Status::Read;
    return r;
}

FileSystem::ReadResult FileSystem::ReadHead(const std::string& path, size_t maxHeadBytes, size_t maxBytes) {
    ReadResult r;
    const int fd = OpenRegular(path, maxBytes, Links::Refuse, r);
    if (fd < 0) return r;
    std::string& out = r.bytes;
    char buf[512];
    while (out.size() < maxHeadBytes) {
        const ssize_t n = ReadSome(fd, buf, std::min(sizeof buf, maxHeadBytes - out.size()));
        if (n < 0) {
            RefuseErrno(r, path, "cannot read");
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        const char* nl = static_cast<const char*>(std::memchr(buf, '\n', static_cast<size_t>(n)));
        out.append(buf, nl ? static_cast<size_t>(nl - buf + 1) : static_cast<size_t>(n));
        if (nl) break;
    }
    ::close(fd);
    r.status = Status::Read;
    return r;
}

std::optional<std::string> FileSystem::ReadAll(const std::string& path) {
    ReadResult r = Read(path, kMaxResourceBytes, Links::Follow);
    if (r.ok()) return std::move(r.bytes);
    if (r.status != ReadResult::Status::Missing) Debug::Log("resource refused: " + r.error);
    return std::nullopt;
}

std::string FileSystem::WriteAtomic(const std::string& path, std::string_view bytes) {
    const std::filesystem::path p(path);
    return PairWriter(p.parent_path().string()).Write({{p.filename().string(), bytes}});
}

std::string FileSystem::KeepAside(const std::string& path, std::string* error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".unreadable-" + stamp;
    for (int n = 1; n < 100; ++n) {
        std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0) continue;  // never replace an earlier one
        if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
        if (error) *error = path + ": cannot keep aside: " + std::strerror(errno);
        return {};
    }
    if (error) *error = path + ": cannot keep aside: too many kept files";
    return {};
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
