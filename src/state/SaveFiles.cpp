#include "state/SaveFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <ctime>
#include <map>
#include <new>
#include <optional>
#include <type_traits>

#include "platform/ClassStatics.h"
#include "platform/FileSystem.h"
#include "platform/PairWriter.h"
#include "state/nrbf/NrbfError.h"
#include "state/nrbf/NrbfReader.h"
#include "state/nrbf/NrbfWriter.h"

namespace {

enum class ReadResult { Read, Missing, Unreachable, TooLarge };

// The whole file, or why not. A link, a FIFO or a device is refused before it can block the
// start; the player's game is not thrown away for it.
ReadResult ReadFile(const std::string& path, std::string& out, std::string& error) {
    engine::FileSystem::ReadResult r = engine::FileSystem::Read(path, nrbf::NrbfReader::kMaxStreamBytes);
    using S = engine::FileSystem::ReadResult::Status;
    error = r.error;
    out = std::move(r.bytes);
    switch (r.status) {
        case S::Read: return ReadResult::Read;
        case S::Missing: return ReadResult::Missing;
        case S::TooLarge: return ReadResult::TooLarge;
        case S::NotAFile:
        case S::Failed: break;
    }
    return ReadResult::Unreachable;
}

void Decode(std::string_view bytes, const GeneralData*) { nrbf::NrbfReader::ReadGeneralData(bytes); }
void Decode(std::string_view bytes, const std::vector<std::shared_ptr<LineData>>*) {
    nrbf::NrbfReader::ReadLineDataArray(bytes);
}

// The stream of `root`, read back once: what the reader would refuse is never written.
template <class Root>
std::string Encode(const Root& root, const std::string& path, std::string& bytes) {
    try {
        bytes = nrbf::NrbfWriter::Write(root);
    } catch (const nrbf::NrbfError& e) {
        return path + ": " + e.what();
    } catch (const std::exception& e) {
        return path + ": " + (dynamic_cast<const std::bad_alloc*>(&e) ? "out of memory" : e.what());
    }
    try {
        Decode(bytes, &root);
        return {};
    } catch (const nrbf::NrbfError& e) {
        return path + ": not saved, the game could not read it back: " + e.what();
    } catch (const std::exception& e) {
        return path + ": not saved, the game could not read it back: " +
               (dynamic_cast<const std::bad_alloc*>(&e) ? "out of memory" : e.what());
    }
}

// What was last written to each save file, so an unchanged file (the line file between
// purchases) is not rewritten every ten seconds. The file on disk must still be the one we
// wrote: same inode, size and modification time.
struct Written {
    std::string bytes;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec mtime {};
};
std::map<std::string, Written>& LastWritten() {
    static std::map<std::string, Written> m;
    return m;
}

// The file at `path` is still the one we wrote last.
bool StillOurs(const std::string& path) {
    auto it = LastWritten().find(path);
    if (it == LastWritten().end()) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    const Written& w = it->second;
    return st.st_ino == w.inode && st.st_size == w.size && st.st_mtim.tv_sec == w.mtime.tv_sec &&
           st.st_mtim.tv_nsec == w.mtime.tv_nsec;
}

bool Unchanged(const std::string& path, const std::string& bytes) {
    auto it = LastWritten().find(path);
    return it != LastWritten().end() && it->second.bytes == bytes && StillOurs(path);
}

// The line records the line file was last written from: while they stand, the auto-save
// neither encodes them nor reads them back.
using LineRecords = std::vector<std::optional<LineData>>;
std::map<std::string, LineRecords>& LastLines() {
    static std::map<std::string, LineRecords> m;
    return m;
}

// Flag lists compared a machine word at a time where the library lets us see its words; the
// standard comparison goes bit by bit, and the auto-save compares every line's flags.
bool SameBits(const std::vector<bool>& a, const std::vector<bool>& b) {
    if (a.size() != b.size()) return false;
#if defined(__GLIBCXX__)
    using Word = std::remove_cv_t<std::remove_pointer_t<decltype(a.begin()._M_p)>>;
    constexpr size_t kBits = sizeof(Word) * 8;
    const Word* x = a.begin()._M_p;
    const Word* y = b.begin()._M_p;
    const size_t whole = a.size() / kBits, rest = a.size() % kBits;
    if (whole && std::memcmp(x, y, whole * sizeof(Word)) != 0) return false;
    // The bits past the end of the last word are not part of the list.
    const Word mask = rest ? (Word(1) << rest) - 1 : 0;
    return !rest || ((x[whole] ^ y[whole]) & mask) == 0;
#else
    return a == b;
#endif
}

template <class T>
bool SameValue(const T& a, const T& b) {
    return a == b;
}
bool SameValue(const NullableArray<bool>& a, const NullableArray<bool>& b) {
    return a.has_value() == b.has_value() && (!a || SameBits(*a, *b));
}

// The fields of a record in their stored order, to be walked beside another's.
struct FieldsOf {
    std::array<const void*, 16> at{};
    size_t n = 0;
    template <class T>
    void Field(std::string_view, const T& value) {
        at.at(n++) = &value;
    }
};
struct SameFields {
    const FieldsOf& other;
    size_t i = 0;
    bool same = true;
    template <class T>
    void Field(std::string_view, const T& value) {
        same = same && SameValue(value, *static_cast<const T*>(other.at[i]));
        ++i;
    }
};

// Whether two records hold the same, field by field.
bool SameRecord(const LineData& a, const LineData& b) {
    FieldsOf fields;
    LineData::Visit(fields, b);
    SameFields compare{fields};
    LineData::Visit(compare, a);
    return compare.same;
}

bool SameLines(const std::string& path, const std::vector<std::shared_ptr<LineData>>& lines) {
    auto it = LastLines().find(path);
    if (it == LastLines().end() || it->second.size() != lines.size()) return false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::optional<LineData>& was = it->second[i];
        if (static_cast<bool>(lines[i]) != was.has_value() || (lines[i] && !SameRecord(*lines[i], *was))) return false;
    }
    return true;
}

void RememberLines(const std::string& path, const std::vector<std::shared_ptr<LineData>>& lines) {
    LineRecords& records = LastLines()[path];
    records.clear();
    records.reserve(lines.size());
    for (const auto& l : lines) records.push_back(l ? std::optional<LineData>(*l) : std::nullopt);
}

// `st` is the file's status as the writer left it (a rename keeps inode and times).
void Remember(const std::string& path, std::string bytes, const struct stat& st) {
    LastWritten()[path] = Written{std::move(bytes), st.st_ino, st.st_size, st.st_mtim};
}

std::string NameIn(std::string_view fileName) { return std::string(fileName.substr(1)); }

template <class Root>
std::string Save(const Root& root, const std::string& folder, std::string_view fileName) {
    const std::string path = folder + std::string(fileName);
    std::string bytes;
    std::string error = Encode(root, path, bytes);
    if (error.empty() && Unchanged(path, bytes)) return {};
    std::vector<struct stat> written;
    if (error.empty()) error = engine::PairWriter(folder).Write({{NameIn(fileName), bytes}}, &written, true);
    if (error.empty()) Remember(path, std::move(bytes), written[0]);
    else LastWritten().erase(path);
    return error;
}

template <class Result, class Read>
Result Load(const std::string& path, Read read) {
    Result r;
    std::string bytes;
    switch (ReadFile(path, bytes, r.error)) {
        case ReadResult::Read: break;
        case ReadResult::Missing: r.status = SaveFiles::Status::Missing; return r;
        case ReadResult::Unreachable: r.status = SaveFiles::Status::Unreachable; return r;
        case ReadResult::TooLarge: r.status = SaveFiles::Status::Unreadable; return r;
    }
    if (bytes.empty()) {
        r.status = SaveFiles::Status::Empty;
        return r;
    }
    try {
        r.data = read(bytes);
        r.status = SaveFiles::Status::Loaded;
    } catch (const nrbf::NrbfError& e) {
        r.status = SaveFiles::Status::Unreadable;
        r.error = path + ": " + e.what();
    } catch (const std::exception& e) {
        r.status = SaveFiles::Status::Unreadable;
        r.error = path + ": " + (dynamic_cast<const std::bad_alloc*>(&e) ? "out of memory" : e.what());
    }
    return r;
}

}  // namespace

SaveFiles::SaveFiles(const std::string& dataFolder)
    : folder_(dataFolder.empty() ? std::string(".") : dataFolder),
      generalPath_(dataFolder + std::string(kGeneralFileName)),
      linePath_(dataFolder + std::string(kLineFileName)) {}

std::string SaveFiles::Recover() const {
    return engine::PairWriter(folder_).Recover({NameIn(kGeneralFileName), NameIn(kLineFileName)});
}

void SaveFiles::DropSpares() const {
    for (std::string_view name : {kGeneralFileName, kLineFileName})
        ::unlink((folder_ + "/" + engine::PairWriter::SpareName(NameIn(name))).c_str());
}

SaveFiles::GeneralLoad SaveFiles::LoadGeneral() const {
    return Load<GeneralLoad>(generalPath_, [](const std::string& b) { return nrbf::NrbfReader::ReadGeneralData(b); });
}

SaveFiles::LineLoad SaveFiles::LoadLines() const {
    return Load<LineLoad>(linePath_, [](const std::string& b) { return nrbf::NrbfReader::ReadLineDataArray(b); });
}

std::string SaveFiles::SaveGeneral(const GeneralData& general) const {
    return Save(general, folder_, kGeneralFileName);
}

std::string SaveFiles::SaveLines(const std::vector<std::shared_ptr<LineData>>& lines) const {
    std::string error = Save(lines, folder_, kLineFileName);
    if (error.empty()) RememberLines(linePath_, lines);
    else LastLines().erase(linePath_);
    return error;
}

std::string SaveFiles::SaveBoth(const GeneralData& general, const std::vector<std::shared_ptr<LineData>>& lines) const {
    std::string generalBytes, lineBytes;
    std::string error = Encode(general, generalPath_, generalBytes);
    if (!error.empty()) return error;
    // An unchanged line file (between purchases) is left as it is; the general file alone is
    // replaced by one rename, which is whole or not at all.
    const bool sameRecords = SameLines(linePath_, lines);
    bool linesUnchanged = sameRecords && StillOurs(linePath_);
    if (!linesUnchanged) {
        error = Encode(lines, linePath_, lineBytes);
        if (!error.empty()) return error;
        linesUnchanged = Unchanged(linePath_, lineBytes);
    }
    std::vector<engine::PairWriter::File> files{{NameIn(kGeneralFileName), generalBytes}};
    if (!linesUnchanged) files.push_back({NameIn(kLineFileName), lineBytes});
    std::vector<struct stat> written;
    error = engine::PairWriter(folder_).Write(files, &written, true);
    LastWritten().erase(generalPath_);
    if (!linesUnchanged) {
        LastWritten().erase(linePath_);
        LastLines().erase(linePath_);
    }
    if (error.empty()) {
        Remember(generalPath_, std::move(generalBytes), written[0]);
        if (!linesUnchanged) Remember(linePath_, std::move(lineBytes), written[1]);
        if (!sameRecords || !linesUnchanged) RememberLines(linePath_, lines);
    }
    return error;
}

std::string SaveFiles::KeepAside(const std::string& path, std::string* error) {
    std::string aside = engine::FileSystem::KeepAside(path, error);
    if (!aside.empty()) lastKeptAside() = aside;
    return aside;
}

std::string& SaveFiles::lastKeptAside() {
    static std::string aside;
    return aside;
}

namespace {
// A fresh process has kept nothing aside yet.
const bool kFreshStart = engine::ClassStatics::Add(
    "SaveFiles", "lastKeptAside", [] { return engine::ClassValueText(SaveFiles::lastKeptAside()); },
    [] { SaveFiles::lastKeptAside().clear(); });
}  // namespace
