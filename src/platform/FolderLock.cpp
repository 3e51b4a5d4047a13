#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

std::unique_ptr<FolderLock> FolderLock::Take(const std::string& folder, std::string* error, bool* busy) {
    if (busy) *busy = false;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = folder + ": cannot open the data folder: " + std::strerror(errno);
        return nullptr;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        ::close(fd);
        if (busy) *busy = err == EWOULDBLOCK;
        if (error)
            *error = err == EWOULDBLOCK ? folder + ": another copy of the game is using this data folder"
                                        : folder + ": cannot lock the data folder: " + std::strerror(err);
        return nullptr;
    }
    return std::unique_ptr<FolderLock>(new FolderLock(folder, fd));
}

}  // namespace engine
