#include "platform/PairWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>  // also renameat2
#include <cstring>
#include <random>
#include <sstream>

namespace engine {

namespace {

std::string Errno(const std::string& path, const char* what) {
    return path + ": " + what + ": " + std::strerror(errno);
}

bool ValidName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos && name.find('\n') == std::string_view::npos &&
           name.find('\t') == std::string_view::npos;
}

// One answer per folder for the last few folders written. The data folder is written again and
// again, each backup folder once: a few places are enough, and however many backups a long run
// makes, the memory stays the same. A folder that has dropped out is only asked about again.
class FolderMemo {
public:
    static constexpr size_t kFolders = 8;

    // The folder's answer, or nullptr when it is not remembered.
    bool* Find(const std::string& folder) {
        for (Slot& s : slots_)
            if (s.used && s.folder == folder) {
                s.used = ++clock_;
                return &s.value;
            }
        return nullptr;
    }
    // Remembers an answer in the place of the folder used longest ago.
    bool& Add(const std::string& folder, bool value) {
        Slot* oldest = &slots_[0];
        for (Slot& s : slots_)
            if (s.used < oldest->used) oldest = &s;
        *oldest = {folder, value, ++clock_};
        return oldest->value;
    }
    size_t Size() const {
        size_t n = 0;
        for (const Slot& s : slots_) n += s.used ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        std::string folder;
        bool value = false;
        uint64_t used = 0;  // 0: empty
    };
    std::array<Slot, kFolders> slots_;
    uint64_t clock_ = 0;
};

FolderMemo& DiskFolders() {
    static FolderMemo known;
    return known;
}

// A folder in memory (tmpfs, ramfs) has no disk to flush to: there a flush is a system call
// that does nothing, and the auto-save makes thousands of them a day.
bool OnDisk(const std::string& folder) {
#ifdef __EMSCRIPTEN__
    // The browser's files live in memory; the page copies the folder to its storage whole.
    (void)folder;
    return false;
#else
    if (const bool* known = DiskFolders().Find(folder)) return *known;
    struct statfs fs {};
    const bool disk =
        ::statfs(folder.c_str(), &fs) != 0 || (fs.f_type != static_cast<decltype(fs.f_type)>(TMPFS_MAGIC) &&
                                               fs.f_type != static_cast<decltype(fs.f_type)>(RAMFS_MAGIC));
    DiskFolders().Add(folder, disk);
    return disk;
#endif
}

void SyncFolder(const std::string& folder) {
    if (!OnDisk(folder)) return;
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

// Creates `folder/name` exclusively (never through a link), writes and flushes it, and tells
// its status. On failure nothing is left behind.
std::string CreateFlushed(const std::string& folder, const std::string& name, std::string_view bytes,
                          struct stat* status) {
    const std::string path = folder + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return Errno(path, "cannot create");
    std::string error;
    size_t done = 0;
    while (done < bytes.size() && error.empty()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR) error = Errno(path, "cannot write");
        if (n > 0) done += static_cast<size_t>(n);
    }
    if (error.empty() && OnDisk(folder) && ::fsync(fd) != 0) error = Errno(path, "cannot flush to disk");
    if (error.empty() && status && ::fstat(fd, status) != 0) error = Errno(path, "cannot read back");
    if (::close(fd) != 0 && error.empty()) error = Errno(path, "cannot close");
    if (!error.empty()) ::unlink(path.c_str());
    return error;
}

// Writes `name` under a fresh temporary name; the name used, or "" and *error.
std::string WriteTempOf(const std::string& folder, std::string_view name, std::string_view bytes, std::string& error,
                        struct stat* status = nullptr) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string temp = PairWriter::TempName(name);
        error = CreateFlushed(folder, temp, bytes, status);
        if (error.empty()) return temp;
        if (errno != EEXIST) return {};
    }
    return {};
}

constexpr std::string_view kHeader = "metro pair commit 1";

struct Rename {
    std::string temp, target;
};

// The renames a commit record asks for; false when the record is not one we wrote.
bool ParseRecord(const std::string& text, std::vector<Rename>& out) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return false;
    bool ended = false;
    while (std::getline(in, line)) {
        if (line == "end") {
            ended = true;
            break;
        }
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) return false;
        Rename r{line.substr(0, tab), line.substr(tab + 1)};
        // Only "<name>.tmp-..." over "<name>" in this folder: a record can steer nothing else.
        if (!ValidName(r.target) || !ValidName(r.temp) || !PairWriter::IsTempOf(r.temp, r.target) ||
            r.temp == r.target + ".tmp")
            return false;
        out.push_back(std::move(r));
    }
    return ended && !out.empty();
}

// Carries out the renames of a commit record left in the folder, then removes it.
std::string FinishCommit(const std::string& folder) {
    const std::string recordPath = folder + "/" + std::string(PairWriter::kCommitName);
    const int fd = ::open(recordPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        if (errno != ELOOP) return Errno(recordPath, "cannot read");
        ::unlink(recordPath.c_str());  // a link where the record belongs was never ours
        return {};
    }
    struct stat st {};
    std::string text;
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size < 65536;
    if (regular) {
        text.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        text.resize(done);
    }
    ::close(fd);
    std::vector<Rename> renames;
    if (!regular || !ParseRecord(text, renames)) {
        // Records are put in place whole by a rename, so this one is not ours: drop it and
        // leave the files as they are.
        if (S_ISDIR(st.st_mode)) ::rmdir(recordPath.c_str());
        else ::unlink(recordPath.c_str());
        return {};
    }
    std::string error;
    for (const Rename& r : renames) {
        const std::string temp = folder + "/" + r.temp;
        struct stat ts {};
        if (::lstat(temp.c_str(), &ts) != 0) continue;  // renamed before the interruption
        if (!S_ISREG(ts.st_mode)) continue;
        if (::rename(temp.c_str(), (folder + "/" + r.target).c_str()) != 0 && error.empty())
            error = Errno(folder + "/" + r.target, "cannot finish the interrupted save");
    }
    SyncFolder(folder);
    if (error.empty()) ::unlink(recordPath.c_str());
    return error;
}

#ifndef __EMSCRIPTEN__  // the browser's files live in memory and cannot be exchanged
// Puts a flushed whole file in place of `target`: exchanged with it when the file system can
// (the old content becomes the spare), else renamed over it. "" or why not.
std::string Exchange(const std::string& spare, const std::string& target) {
    if (::renameat2(AT_FDCWD, spare.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) return {};
    // No file to exchange with yet (ENOENT), or no exchange on this file system (EINVAL).
    if (::rename(spare.c_str(), target.c_str()) == 0) return {};
    std::string error = Errno(target, "cannot replace");
    ::unlink(spare.c_str());
    return error;
}

// The spares of the last few files saved alone, kept open between saves: a save every few
// seconds then neither opens nor closes a file. Nothing kept is trusted: before each save the
// spare's path must still lead to the kept file, a plain file of ours with one name, or the
// path is opened afresh.
class KeptSpares {
public:
    static constexpr size_t kFiles = 4;

    struct Kept {
        std::string path;  // of the spare
        int spare = -1;    // the file now at `path`, as last seen
        struct stat spareStatus {};
        int placed = -1;  // the file this process put in place last: the spare after the exchange
        struct stat placedStatus {};
        uint64_t used = 0;
    };

    ~KeptSpares() {
        for (Kept& k : kept_) Drop(k);
    }

    Kept& Get(const std::string& spare) {
        Kept* slot = nullptr;
        for (Kept& k : kept_)
            if (k.used && k.path == spare) slot = &k;
        if (!slot) {
            slot = &kept_[0];
            for (Kept& k : kept_)
                if (k.used < slot->used) slot = &k;
            Drop(*slot);
            slot->path = spare;
        }
        slot->used = ++clock_;
        return *slot;
    }

    static bool Same(const struct stat& a, const struct stat& b) {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    }
    static void Close(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    static void Drop(Kept& k) {
        Close(k.spare);
        Close(k.placed);
        k.used = 0;
    }

private:
    std::array<Kept, kFiles> kept_;
    uint64_t clock_ = 0;
};

KeptSpares& Spares() {
    static KeptSpares spares;
    return spares;
}

bool Ours(const struct stat& st) {
    static const uid_t euid = ::geteuid();
    return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == euid;
}

// Writes `bytes` over the spare of `name` and exchanges it with the file: no file is made or
// freed, which is most of what a save into a folder in memory costs. The spare is used only
// while it is a plain file of ours with one name; otherwise, or when writing it fails, it is
// removed and a fresh one is made exclusively. False when even that cannot be done: the
// caller then takes the ordinary way. True with `error` set when the final exchange failed
// (the old file stays in place).
bool WriteBySpare(const std::string& folder, const std::string& name, std::string_view bytes, struct stat* status,
                  std::string& error) {
    const std::string spare = folder + "/" + PairWriter::SpareName(name);
    const std::string target = folder + "/" + name;
    error.clear();
    KeptSpares::Kept& k = Spares().Get(spare);
    // The kept spare is written only while it still is the file at the spare's path.
    struct stat st {};
    if (k.spare >= 0 && !(::lstat(spare.c_str(), &st) == 0 && KeptSpares::Same(st, k.spareStatus)))
        KeptSpares::Close(k.spare);
    if (k.spare < 0) {
        k.spare = ::open(spare.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (k.spare >= 0 && ::fstat(k.spare, &st) != 0) KeptSpares::Close(k.spare);
    }
    bool reused = false;
    if (k.spare >= 0) {
        bool ours = Ours(st);
        size_t done = 0;
        while (ours && done < bytes.size()) {
            const ssize_t n = ::pwrite(k.spare, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ours = false;
            else done += static_cast<size_t>(n);
        }
        // Writing a longer file grows it; only a shorter one is cut to its length.
        ours = ours && (st.st_size <= static_cast<off_t>(bytes.size()) ||
                        ::ftruncate(k.spare, static_cast<off_t>(bytes.size())) == 0);
        ours = ours && (!OnDisk(folder) || ::fsync(k.spare) == 0);
        ours = ours && ::fstat(k.spare, &k.spareStatus) == 0;
        if (ours && status) *status = k.spareStatus;
        reused = ours;
        if (!reused) KeptSpares::Close(k.spare);
    }
    if (!reused) {
        ::unlink(spare.c_str());  // a link, a folder's stand-in or a half-written one: never written through
        if (!CreateFlushed(folder, PairWriter::SpareName(name), bytes, status).empty()) return false;
    }
    if (::renameat2(AT_FDCWD, spare.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        // The file written is in place and the one it replaced is the spare now.
        std::swap(k.spare, k.placed);
        std::swap(k.spareStatus, k.placedStatus);
    } else {
        KeptSpares::Drop(k);
        // No file to exchange with yet (ENOENT), or no exchange on this file system (EINVAL).
        error = Exchange(spare, target);
    }
    if (error.empty()) SyncFolder(folder);
    return true;
}
#endif

// Folders where this process found no commit left over and has left none since (a folder not
// remembered is looked at again). Only the holder of the folder's lock writes there, so a
// leftover record can only be one of ours.
FolderMemo& Clean() {
    static FolderMemo clean;
    return clean;
}

}  // namespace

PairWriter::PairWriter(std::string folder) : folder_(folder.empty() ? std::string(".") : std::move(folder)) {}

std::string PairWriter::TempName(std::string_view name) {
    static std::atomic<uint64_t> counter{0};
    static const uint64_t salt = [] {
        std::random_device rd;
        return (static_cast<uint64_t>(rd()) << 32) ^ rd();
    }();
    static const long pid = static_cast<long>(::getpid());
    char tail[48];
    std::snprintf(tail, sizeof tail, ".tmp-%ld-%llx", pid,
                  static_cast<unsigned long long>(salt ^ (++counter * 0x9E3779B97F4A7C15ull)));
    std::string temp(name);
    temp += tail;
    return temp;
}

bool PairWriter::IsTempOf(std::string_view entry, std::string_view base) {
    if (entry.size() < base.size() + 4 || entry.substr(0, base.size()) != base) return false;
    const std::string_view rest = entry.substr(base.size());
    return rest == ".tmp" || rest.substr(0, 5) == ".tmp-";
}

size_t PairWriter::FoldersRemembered() { return DiskFolders().Size() + Clean().Size(); }

std::string PairWriter::SpareName(std::string_view name) { return std::string(name) + ".tmp-spare"; }

std::string PairWriter::Write(const std::vector<File>& files, std::vector<struct stat>* written,
                              bool reuseSpare) const {
    if (files.empty()) return {};
    for (const File& f : files)
        if (!ValidName(f.name)) return folder_ + ": '" + f.name + "' is not a file name";
    // A commit this process could not finish earlier is completed before a newer one starts.
    std::string error;
    bool* found = Clean().Find(folder_);
    bool& clean = found ? *found : Clean().Add(folder_, false);
    if (!clean) {
        error = FinishCommit(folder_);
        if (!error.empty()) return error;
        clean = true;
    }

    if (written) written->assign(files.size(), {});
#ifndef __EMSCRIPTEN__  // in the browser every save takes the ordinary way below
    if (reuseSpare && files.size() == 1 &&
        WriteBySpare(folder_, files[0].name, files[0].bytes, written ? &(*written)[0] : nullptr, error)) {
        if (error.empty() && afterWrite) afterWrite(folder_);
        return error;
    }
#endif

    std::vector<std::string> temps;
    auto discard = [&] {
        for (const std::string& t : temps) ::unlink((folder_ + "/" + t).c_str());
    };
    for (size_t i = 0; i < files.size(); ++i) {
        const File& f = files[i];
        const std::string temp = WriteTempOf(folder_, f.name, f.bytes, error, written ? &(*written)[i] : nullptr);
        if (temp.empty()) {
            discard();
            return error;
        }
        temps.push_back(temp);
    }
    const std::string recordPath = folder_ + "/" + std::string(kCommitName);
    if (files.size() > 1) {
        std::string record = std::string(kHeader) + "\n";
        for (size_t i = 0; i < files.size(); ++i) record += temps[i] + "\t" + files[i].name + "\n";
        record += "end\n";
        const std::string recordTemp = WriteTempOf(folder_, kCommitName, record, error);
        if (recordTemp.empty()) {
            discard();
            return error;
        }
        if (::rename((folder_ + "/" + recordTemp).c_str(), recordPath.c_str()) != 0) {
            error = Errno(recordPath, "cannot create");
            ::unlink((folder_ + "/" + recordTemp).c_str());
            discard();
            return error;
        }
        // From here on the new files are the saved state: a crash is completed by Recover.
        clean = false;
        SyncFolder(folder_);
    }
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string target = folder_ + "/" + files[i].name;
        if (::rename((folder_ + "/" + temps[i]).c_str(), target.c_str()) != 0) {
            error = Errno(target, "cannot replace");
            if (files.size() == 1) ::unlink((folder_ + "/" + temps[i]).c_str());
            // With a record in place the next save or start finishes the commit.
            return error;
        }
    }
    SyncFolder(folder_);
    if (files.size() > 1) clean = ::unlink(recordPath.c_str()) == 0 || errno == ENOENT;
    if (afterWrite) afterWrite(folder_);
    return {};
}

std::string PairWriter::Recover(const std::vector<std::string>& names) const {
    std::string error = FinishCommit(folder_);
    DIR* d = ::opendir(folder_.c_str());
    if (!d) return error.empty() ? Errno(folder_, "cannot list") : error;
    std::vector<std::string> stale;
    while (dirent* e = ::readdir(d)) {
        const std::string_view entry = e->d_name;
        bool ours = IsTempOf(entry, kCommitName);
        for (const std::string& n : names) ours = ours || IsTempOf(entry, n);
        if (ours) stale.emplace_back(entry);
    }
    ::closedir(d);
    for (const std::string& s : stale) {
        const std::string path = folder_ + "/" + s;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) continue;
        // A folder in a temporary name's place is only removed when empty: it blocks nothing.
        if (S_ISDIR(st.st_mode) ? ::rmdir(path.c_str()) != 0 && errno != ENOTEMPTY && errno != EEXIST
                                : ::unlink(path.c_str()) != 0) {
            if (error.empty()) error = Errno(path, "cannot remove a stale temporary file");
        }
    }
    return error;
}

}  // namespace engine
