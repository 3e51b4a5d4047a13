#include "state/SaveBackup.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "economy/AmountText.h"
#include "economy/LargeVariable.h"
#include "platform/CivilTime.h"
#include "platform/FileSystem.h"
#include "platform/PairWriter.h"
#include "state/SaveFiles.h"
#include "state/nrbf/NrbfReader.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr std::string_view kPartialPrefix = ".partial-";

std::string BackupRoot(const std::string& dataFolder) { return dataFolder + "/backups"; }

bool Digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int64_t Number(std::string_view digits) {
    int64_t v = 0;
    for (char c : digits) v = v * 10 + (c - '0');
    return v;
}

// Lower-case letters, digits and '-', a letter first; never ending in '-' and a number, which
// the older naming used for more copies in one second.
bool IsReason(std::string_view r) {
    if (r.empty() || r[0] < 'a' || r[0] > 'z' || r.back() == '-') return false;
    if (!std::all_of(r.begin(), r.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }))
        return false;
    const size_t dash = r.rfind('-');
    return dash == std::string_view::npos || !Digits(r.substr(dash + 1));
}

struct Found {
    std::string name;
    int64_t ticks = 0;
    int64_t sequence = 0;  // 0: the older naming
    int64_t copy = 1;      // the older naming's "-N" for the Nth copy of one second
    std::string reason;
};

constexpr size_t kSequenceDigits = 6;
constexpr size_t kMostSequenceDigits = 15;

// "<stamp>-<sequence>-<reason>", or the older "<stamp>-<reason>[-N]".
bool ParseName(std::string_view name, Found& f) {
    if (name.size() < 17 || name[15] != '-') return false;
    f.ticks = SaveBackup::ParseStamp(name.substr(0, 15));
    if (f.ticks < 0) return false;
    std::string_view rest = name.substr(16);
    const size_t dash = rest.find('-');
    if (dash != std::string_view::npos && Digits(rest.substr(0, dash))) {
        if (dash > kMostSequenceDigits) return false;
        f.sequence = Number(rest.substr(0, dash));
        rest = rest.substr(dash + 1);
    } else if (const size_t last = rest.rfind('-'); last != std::string_view::npos && Digits(rest.substr(last + 1)) &&
                                                    rest.size() - last - 1 <= kMostSequenceDigits) {
        f.copy = Number(rest.substr(last + 1));
        rest = rest.substr(0, last);
    }
    f.reason = std::string(rest);
    return IsReason(f.reason);
}

// Backups by name alone (no file read), the last taken first; stale partial folders go. A
// link is never a backup: it could lead anywhere outside backups/.
std::vector<Found> Scan(const std::string& dataFolder) {
    std::vector<Found> out;
    std::error_code ec;
    for (fs::directory_iterator it(BackupRoot(dataFolder), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kPartialPrefix, 0) == 0) {
            std::error_code rm;
            fs::remove_all(it->path(), rm);
            continue;
        }
        Found f;
        f.name = name;
        std::error_code dir;
        if (ParseName(name, f) && it->symlink_status(dir).type() == fs::file_type::directory)
            out.push_back(std::move(f));
    }
    std::sort(out.begin(), out.end(), [](const Found& a, const Found& b) {
        if (a.sequence != b.sequence) return a.sequence > b.sequence;
        if (a.ticks != b.ticks) return a.ticks > b.ticks;
        return a.copy != b.copy ? a.copy > b.copy : a.name > b.name;
    });
    return out;
}

bool IsTier(std::string_view reason) {
    for (const auto& t : SaveBackup::kTiers)
        if (t.reason == reason) return true;
    return false;
}

// Out of the listing in one rename first: a kill while its files are being deleted leaves a
// hidden partial folder (cleared by the next scan), never a broken backup.
void Remove(const std::string& dataFolder, const std::string& name) {
    const std::string root = BackupRoot(dataFolder);
    const std::string doomed = root + "/" + std::string(kPartialPrefix) + name;
    std::error_code ec;
    fs::remove_all(doomed, ec);
    fs::rename(root + "/" + name, doomed, ec);
    fs::remove_all(ec ? root + "/" + name : doomed, ec);
}

// Keeps the last few taken of `reason`.
void Prune(const std::string& dataFolder, const std::string& reason) {
    const int keep = IsTier(reason) ? SaveBackup::kKeepPerTier : SaveBackup::kKeepPerReason;
    int seen = 0;
    for (const Found& f : Scan(dataFolder))
        if (f.reason == reason && ++seen > keep) Remove(dataFolder, f.name);
}

}  // namespace

std::string SaveBackup::Stamp(int64_t ticks) {
    const engine::CivilTime t = engine::CivilTime::FromTicks(ticks < 0 ? 0 : ticks);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

int64_t SaveBackup::ParseStamp(std::string_view s) {
    if (s.size() != 15 || s[8] != '-') return -1;
    auto num = [&](size_t at, size_t n) {
        int64_t v = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (s[i] < '0' || s[i] > '9') return int64_t{-1};
            v = v * 10 + (s[i] - '0');
        }
        return v;
    };
    const int64_t y = num(0, 4), m = num(4, 2), d = num(6, 2), hh = num(9, 2), mm = num(11, 2), ss = num(13, 2);
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > 31 || hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59)
        return -1;
    return engine::TicksFromCivil(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d), static_cast<int>(hh),
                                  static_cast<int>(mm), static_cast<int>(ss));
}

std::string SaveBackup::Copy(const std::string& dataFolder, std::string_view reason, int64_t localTicks,
                             std::string* error) {
    const SaveFiles files(dataFolder);
    std::vector<std::pair<std::string, std::string>> copies;  // name, bytes
    for (const std::string& source : {files.generalPath(), files.linePath()}) {
        engine::FileSystem::ReadResult read = engine::FileSystem::Read(source, nrbf::NrbfReader::kMaxStreamBytes);
        if (read.ok()) copies.emplace_back(source.substr(source.rfind('/') + 1), std::move(read.bytes));
        // A file that is there but cannot be copied (a link, a FIFO, too large) is not passed over.
        else if (read.status != engine::FileSystem::ReadResult::Status::Missing) {
            if (error) *error = read.error;
            return "";
        }
        // A line file alone (the general file missing or kept aside) is no state to go back to.
        else if (source == files.generalPath())
            return "";
    }
    if (copies.empty()) return "";
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::string();
    };
    if (!IsReason(reason)) return fail("not a backup reason: " + std::string(reason));
    const std::string root = BackupRoot(dataFolder);
    // One more than any copy listed: the last taken is never pruned, so the number only grows.
    int64_t sequence = 1;
    for (const Found& f : Scan(dataFolder)) sequence = std::max(sequence, f.sequence + 1);
    auto nameOf = [&](int64_t n) {
        std::string number = std::to_string(n);
        if (number.size() < kSequenceDigits) number.insert(0, kSequenceDigits - number.size(), '0');
        return Stamp(localTicks) + "-" + number + "-" + std::string(reason);
    };
    std::string name = nameOf(sequence);
    for (int tries = 0; engine::FileSystem::Exists(root + "/" + name) && tries < 100; ++tries)
        name = nameOf(++sequence);
    const std::string partial = root + "/" + std::string(kPartialPrefix) + name;
    std::string folder = root + "/" + name;
    std::error_code ec;
    fs::remove_all(partial, ec);
    if (!engine::FileSystem::CreateDirectories(partial)) return fail("cannot create " + partial);
    std::vector<engine::PairWriter::File> pair;
    for (const auto& [file, bytes] : copies) pair.push_back({file, bytes});
    std::string err = engine::PairWriter(partial).Write(pair);
    // Whole, it takes its name in one rename: a kill leaves a hidden partial folder or a backup.
    if (err.empty()) {
        fs::rename(partial, folder, ec);
        if (ec) err = folder + ": cannot put the backup in place: " + ec.message();
    }
    if (!err.empty()) {
        fs::remove_all(partial, ec);
        return fail(err);
    }
    return folder;
}

std::string SaveBackup::Write(const std::string& dataFolder, std::string_view reason, int64_t localTicks,
                              std::string* error) {
    std::string folder = Copy(dataFolder, reason, localTicks, error);
    if (!folder.empty()) Prune(dataFolder, std::string(reason));
    return folder;
}

std::vector<SaveBackup::Entry> SaveBackup::List(const std::string& dataFolder) {
    std::vector<Entry> out;
    for (const Found& f : Scan(dataFolder)) {
        Entry e{f.name, BackupRoot(dataFolder) + "/" + f.name, f.ticks, f.sequence, f.reason, false, {}};
        const SaveFiles files(e.path);
        auto general = files.LoadGeneral();
        auto lines = files.LoadLines();
        if (general.status != SaveFiles::Status::Loaded) {
            e.summary = general.status == SaveFiles::Status::Missing ? "no general file"
                        : general.error.empty()                      ? "general file empty or unreadable"
                                                                     : general.error;
        } else if (lines.status != SaveFiles::Status::Loaded) {
            e.summary = lines.status == SaveFiles::Status::Missing ? "no line file"
                        : lines.error.empty()                      ? "line file empty or unreadable"
                                                                   : lines.error;
        } else {
            e.good = true;
            const GeneralData& g = *general.data;
            int opened = 0;
            for (const auto& line : lines.data)
                if (line && line->hasStation &&
                    std::any_of(line->hasStation->begin(), line->hasStation->end(), [](bool b) { return b; }))
                    ++opened;
            const uint64_t low = g.myAssetData ? g.myAssetData->moneyLow : 0;
            const uint64_t high = g.myAssetData ? g.myAssetData->moneyHigh : 0;
            char play[64] = "0:00:00";
            if (g.playData)
                std::snprintf(play, sizeof play, "%d:%02d:%02d", g.playData->playTimeHour, g.playData->playTimeMin,
                              g.playData->playTimeSec);
            e.summary = "돈 " + AmountText::Of(LargeVariable(low, high), true) + "$ · 개통 노선 " +
                        std::to_string(opened) + "개 · 플레이 " + play;
        }
        out.push_back(std::move(e));
    }
    return out;
}

SaveBackup::Entry SaveBackup::NewestGood(const std::string& dataFolder) {
    for (Entry& e : List(dataFolder))
        if (e.good) return e;
    return {};
}

SaveBackup::Entry SaveBackup::OfferAfterDamage(const std::string& dataFolder) {
    if (SaveFiles::lastKeptAside().empty()) return {};
    return NewestGood(dataFolder);
}

std::string SaveBackup::Restore(const std::string& dataFolder, const std::string& name, int64_t localTicks,
                                std::string* kept) {
    // Only a name the listing gives: never a path, so nothing outside backups/ is read.
    const std::vector<Entry> all = List(dataFolder);
    auto it = std::find_if(all.begin(), all.end(), [&](const Entry& e) { return e.name == name; });
    if (it == all.end()) return name + ": no such backup in " + BackupRoot(dataFolder);
    if (!it->good) return name + ": cannot be restored: " + it->summary;
    const SaveFiles from(it->path);
    auto general = from.LoadGeneral();
    auto lines = from.LoadLines();
    return Replace(dataFolder, "before-restore", *general.data, lines.data, localTicks, kept);
}

std::string SaveBackup::Replace(const std::string& dataFolder, std::string_view reason, const GeneralData& general,
                                const std::vector<std::shared_ptr<LineData>>& lines, int64_t localTicks,
                                std::string* kept) {
    std::string error;
    const std::string copy = Copy(dataFolder, reason, localTicks, &error);
    if (copy.empty() && !error.empty()) return "cannot keep the current files first: " + error;
    error = SaveFiles(dataFolder).SaveBoth(general, lines);
    if (!error.empty()) {
        // The current files stay as they were: the copy of them is not needed.
        if (!copy.empty()) Remove(dataFolder, copy.substr(copy.rfind('/') + 1));
        std::error_code ec;
        fs::remove(BackupRoot(dataFolder), ec);  // only when nothing else is in it
        return error;
    }
    if (!copy.empty()) Prune(dataFolder, std::string(reason));
    if (kept) *kept = copy;
    return {};
}

std::string SaveBackup::Rotate(const std::string& dataFolder, int64_t localTicks, int64_t sinceStart) {
    // The newest copy of each tier, read from the folder once per folder and then remembered.
    static std::map<std::string, std::array<std::optional<int64_t>, std::size(kTiers)>> newest;
    auto known = newest.find(dataFolder);
    auto due = [&](size_t t) {
        const auto& last = known->second[t];
        const int64_t period = kTiers[t].seconds * kTicksPerSecond;
        // A clock set back makes the last copy lie in the future, which tells nothing of the play
        // since: count this session's, as for a first copy (a copy at every start would push
        // out the older ones of the tier).
        if (!last || localTicks < *last) return sinceStart >= kTiers[t].seconds;
        return localTicks - *last >= period;
    };
    // Most saves have no copy due: they touch no file here.
    if (known != newest.end()) {
        bool any = false;
        for (size_t t = 0; t < std::size(kTiers); ++t) any = any || due(t);
        if (!any) return {};
    }
    // A folder emptied meanwhile (a new game in a fresh folder of the same name) is read again.
    if (known != newest.end() && !engine::FileSystem::Exists(BackupRoot(dataFolder))) {
        newest.erase(known);
        known = newest.end();
    }
    if (known == newest.end()) {
        std::array<std::optional<int64_t>, std::size(kTiers)> last{};
        for (const Found& f : Scan(dataFolder))
            for (size_t t = 0; t < std::size(kTiers); ++t)
                if (f.reason == kTiers[t].reason && !last[t]) last[t] = f.ticks;
        known = newest.emplace(dataFolder, last).first;
    }
    std::string firstError;
    for (size_t t = 0; t < std::size(kTiers); ++t) {
        auto& last = known->second[t];
        if (!due(t)) continue;
        std::string error;
        const std::string written = Write(dataFolder, kTiers[t].reason, localTicks, &error);
        if (!written.empty() || error.empty()) last = localTicks;
        else if (firstError.empty()) firstError = error;
    }
    return firstError;
}
