#pragma once
#include <memory>
#include <string>

namespace engine {

// An exclusive lock on a data folder, held while the object lives, so that a second copy of
// the game (or metro-save) never reads or writes saves another copy is writing. The lock is
// the kernel's lock on the folder itself: it goes with the process, so a killed copy never
// leaves it behind, and no file is added to the folder.
class FolderLock {
public:
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // The lock, or nullptr and the reason in *error (another copy holds it, or the folder
    // cannot be opened). *busy tells the first from the second.
    static std::unique_ptr<FolderLock> Take(const std::string& folder, std::string* error, bool* busy = nullptr);

    const std::string& folder() const { return folder_; }

private:
    FolderLock(std::string folder, int fd) : folder_(std::move(folder)), fd_(fd) {}
    std::string folder_;
    int fd_ = -1;
};

}  // namespace engine
