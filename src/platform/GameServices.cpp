#include "platform/GameServices.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/PairWriter.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// A stored version: one line of JSON metadata, then the data bytes.
struct Version {
    std::string file;  // its path
    double playedSeconds = 0;
    std::string description;
};

// The metadata line alone (the data is not read); false with the reason in `why`.
bool ReadHeader(const std::string& path, Version& out, std::string& why) {
    FileSystem::ReadResult head =
        FileSystem::ReadHead(path, GameServices::kMaxHeaderBytes, GameServices::kMaxVersionBytes);
    if (!head.ok()) {
        why = head.error;
        return false;
    }
    if (head.bytes.empty() || head.bytes.back() != '\n') {
        why = path + ": no metadata line";
        return false;
    }
    auto j = nlohmann::json::parse(std::string_view(head.bytes).substr(0, head.bytes.size() - 1), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("playedSeconds") || !j["playedSeconds"].is_number()) {
        why = path + ": unreadable metadata";
        return false;
    }
    const double played = j["playedSeconds"].get<double>();
    if (!(played >= 0 && played <= GameServices::kMaxPlayedSeconds)) {
        why = path + ": played time out of range";
        return false;
    }
    out.file = path;
    out.playedSeconds = played;
    if (j.contains("description") && j["description"].is_string())
        out.description = j["description"].get<std::string>();
    return true;
}

// The data after the metadata line; false with the reason in `why`.
bool ReadData(const Version& v, std::string& data, std::string& why) {
    FileSystem::ReadResult whole = FileSystem::Read(v.file, GameServices::kMaxVersionBytes);
    if (!whole.ok()) {
        why = whole.error;
        return false;
    }
    // Split again: a commit may have put a new file in place since the header was read.
    const size_t nl = whole.bytes.find('\n');
    if (nl == std::string::npos) {
        why = v.file + ": no metadata line";
        return false;
    }
    data = whole.bytes.substr(nl + 1);
    return true;
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Kept-aside names: "<sequence>-<version file>.<kind>", the sequence only growing.
bool ParseAside(const std::string& name, uint64_t& seq, std::string& kind) {
    const size_t dash = name.find('-'), dot = name.rfind('.');
    if (dash == std::string::npos || dash == 0 || dot == std::string::npos || dot < dash) return false;
    seq = 0;
    for (size_t i = 0; i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9' || seq > UINT64_MAX / 10 - 1) return false;
        seq = seq * 10 + static_cast<uint64_t>(name[i] - '0');
    }
    kind = name.substr(dot + 1);
    return true;
}

// Moves the versions `moves` (path, kind) into `folder`/aside and keeps the newest few of
// each kind there. A version that cannot be moved stays where it is.
void KeepAside(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& moves) {
    if (moves.empty()) return;
    const std::string aside = folder + "/aside";
    if (::mkdir(aside.c_str(), 0755) != 0 && errno != EEXIST) {
        Debug::Log("game services: cannot make " + aside + ": " + std::strerror(errno));
        return;
    }
    if (!IsDirectory(aside)) {
        Debug::Log("game services: " + aside + " is no folder; versions left in place");
        return;
    }
    std::map<std::string, std::vector<std::pair<uint64_t, std::string>>> kept;  // kind → (seq, name)
    uint64_t next = 1;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(aside, ec)) {
        uint64_t seq;
        std::string kind;
        const std::string name = e.path().filename().string();
        if (!ParseAside(name, seq, kind)) continue;
        kept[kind].emplace_back(seq, name);
        next = std::max(next, seq + 1);
    }
    for (const auto& [path, kind] : moves) {
        char seq[24];
        std::snprintf(seq, sizeof seq, "%08llu", static_cast<unsigned long long>(next++));
        const std::string name = std::string(seq) + "-" + fs::path(path).filename().string() + "." + kind;
        if (::rename(path.c_str(), (aside + "/" + name).c_str()) != 0) {
            Debug::Log("game services: cannot keep " + path + " aside: " + std::strerror(errno));
            continue;
        }
        Debug::Log("game services: " + fs::path(path).filename().string() + " kept aside as " + name);
        kept[kind].emplace_back(std::stoull(seq), name);
    }
    for (auto& [kind, list] : kept) {
        std::sort(list.begin(), list.end(), std::greater<>());
        for (size_t i = GameServices::kKeptAside; i < list.size(); ++i) {
            const std::string path = aside + "/" + list[i].second;
            if (!IsDirectory(path)) ::unlink(path.c_str());
        }
    }
}

// Slot and device names become file names: letters, digits, '_' and '-' only.
bool SafeName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

}  // namespace

GameServices& GameServices::Get() {
    static GameServices services;
    return services;
}

namespace {
// A fresh process has no session: the sign-in and the answers on their way end with the old one.
const bool kFreshStart = ClassStatics::Add(
    "GameServices", "session", [] { return GameServices::Get().SessionText(); }, [] { GameServices::Get().Reset(); });
}  // namespace

std::string GameServices::SessionText() const {
    return std::string(signedIn_ ? "signed in" : "signed out") + (active_ ? ", active" : "") +
           (savedGamesEnabled_ ? ", saved games" : "") + (refuseSignIn ? ", refusing" : "") + ", " +
           std::to_string(answers_.size()) + " answers due";
}

void GameServices::Reset() {
    savedGamesEnabled_ = false;
    active_ = false;
    signedIn_ = false;
    refuseSignIn = false;
    host_ = nullptr;
    answers_.clear();
    pumpId_ = 0;
}

void GameServices::SetHost(Behaviour* host) {
    if (host != host_) std::erase_if(answers_, [](const Answer& a) { return !a.session; });
    host_ = host;
    StartPump();
}

void GameServices::Later(std::function<void()> answer, bool session) {
    if (!host_ || !host_->isActiveAndEnabled()) {
        if (answer) answer();
        return;
    }
    answers_.push_back({Engine::Get().time() + latency, session, std::move(answer)});
    StartPump();
}

void GameServices::StartPump() {
    if (answers_.empty() || !host_ || !host_->isActiveAndEnabled() || Engine::Get().IsRunning(pumpId_)) return;
    pumpId_ = host_->StartCoroutine(Pump()).id;
}

// Answers due this close to now are due now (float steps of the clock).
constexpr double kSameMoment = 1e-9;

// Runs the first answer that is due; false when none is. Kept out of the routine below: with
// this loop inside the routine, GCC 12's sanitizer build dropped answers unrun (the sign-in
// never arrived), and the plain build did not.
bool GameServices::RunDueAnswer() {
    for (size_t i = 0; i < answers_.size(); ++i) {
        if (answers_[i].due > Engine::Get().time() + kSameMoment) continue;
        std::function<void()> run = std::move(answers_[i].run);
        answers_.erase(answers_.begin() + static_cast<std::ptrdiff_t>(i));
        if (run) run();
        return true;
    }
    return false;
}

double GameServices::NextAnswerWait() const {
    double next = answers_.front().due;
    for (const Answer& a : answers_) next = std::min(next, a.due);
    return next - Engine::Get().time();
}

Routine GameServices::Pump() {
    // One routine of the current host delivers every answer when it is due; if the host goes
    // first, the next one takes over what is left (SetHost).
    while (!answers_.empty()) {
        const double wait = NextAnswerWait();
        if (wait > kSameMoment) co_await WaitForSeconds{wait};
        // An answer may ask again or change the host: look afresh after each.
        while (RunDueAnswer()) {
        }
    }
}

std::string GameServices::SlotFolder(const std::string& slot) const { return cloudFolder_ + "/" + slot; }

void GameServices::Authenticate(std::function<void(bool)> callback) {
    bool ok = active_ && !refuseSignIn && !cloudFolder_.empty() && FileSystem::CreateDirectories(cloudFolder_);
    if (!ok)
        Debug::Log("game services: sign-in refused" + std::string(cloudFolder_.empty() ? " (no cloud folder)" : ""));
    Later(
        [this, ok, callback = std::move(callback)] {
            signedIn_ = ok;
            if (callback) callback(ok);
        },
        true);
}

void GameServices::SignOut() {
    Later([this] { signedIn_ = false; }, true);
}

std::string GameServices::UsableSlotFolder(const std::string& slot) const {
    std::string folder = SlotFolder(slot);
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        if (!FileSystem::CreateDirectories(cloudFolder_) || (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)) {
            Debug::Log("game services: cannot make " + folder + ": " + std::strerror(errno));
            return {};
        }
        if (::lstat(folder.c_str(), &st) != 0) return {};
    }
    if (!S_ISDIR(st.st_mode)) {
        // A link here could steer the conflict step to files outside the cloud folder.
        Debug::Log("game services: " + folder + (S_ISLNK(st.st_mode) ? " is a link" : " is no folder") +
                   "; the slot is not used");
        return {};
    }
    return folder;
}

void GameServices::ClearStaleTemps(const std::string& folder) const {
    // This device's own: one process per device, and it is not writing now.
    PairWriter(folder).Recover({deviceId_ + ".slot"});
    // Another device's, once old enough that no commit of its can still be at work.
    const std::time_t now = std::time(nullptr);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        const size_t at = name.find(".slot.tmp");
        if (at == std::string::npos || !PairWriter::IsTempOf(name, name.substr(0, at + 5))) continue;
        struct stat st {};
        if (::lstat(e.path().c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        if (now - st.st_mtime >= kStaleTempSeconds) ::unlink(e.path().c_str());
    }
}

void GameServices::OpenWithAutomaticConflictResolution(const std::string& slot, DataSource, ConflictResolution,
                                                       std::function<void(Status, SlotMetadata)> callback) {
    Status status = Status::Success;
    SlotMetadata meta;
    meta.name = slot;
    std::string folder;
    if (!signedIn_ || !savedGamesEnabled_) status = Status::NotSignedIn;
    else if (!SafeName(slot) || !SafeName(deviceId_)) status = Status::BadSlotName;
    else if ((folder = UsableSlotFolder(slot)).empty()) status = Status::IoError;
    else {
        ClearStaleTemps(folder);
        // Versions committed by different devices conflict; the longest played one that reads
        // and checks is the slot. The others are kept aside, never erased.
        std::vector<Version> versions;
        std::vector<std::pair<std::string, std::string>> aside;  // path, kind
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (entry.path().extension() != ".slot") continue;
            Version v;
            std::string why;
            if (ReadHeader(entry.path().string(), v, why)) {
                versions.push_back(v);
            } else if (IsDirectory(entry.path().string())) {
                Debug::Log("game services: " + why + "; left in place");
            } else {
                Debug::Log("game services: slot version refused: " + why);
                aside.emplace_back(entry.path().string(), "damaged");
            }
        }
        if (ec) status = Status::IoError;
        std::sort(versions.begin(), versions.end(), [](const Version& a, const Version& b) {
            return a.playedSeconds != b.playedSeconds ? a.playedSeconds > b.playedSeconds : a.file > b.file;
        });
        const Version* chosen = nullptr;
        for (const Version& v : versions) {
            if (status != Status::Success) break;
            if (chosen) {
                aside.emplace_back(v.file, "lost");
                continue;
            }
            std::string data, why;
            if (ReadData(v, data, why) && (!versionCheck || (why = versionCheck(data)).empty())) {
                chosen = &v;
                continue;
            }
            if (why.rfind(v.file, 0) != 0) why = v.file + ": " + why;
            Debug::Log("game services: slot version refused: " + why);
            aside.emplace_back(v.file, "damaged");
        }
        if (status == Status::Success) {
            if (chosen) {
                meta.totalPlayedSeconds = chosen->playedSeconds;
                meta.description = chosen->description;
                meta.version = chosen->file;
            }
            KeepAside(folder, aside);
        }
        meta.isOpen = status == Status::Success;
    }
    Later([status, meta, callback = std::move(callback)] {
        if (callback) callback(status, meta);
    });
}

void GameServices::CommitUpdate(const SlotMetadata& slot, const MetadataUpdate& update, const std::string& data,
                                std::function<void(Status)> callback) {
    Status status = Status::Success;
    if (!signedIn_) status = Status::NotSignedIn;
    else if (!slot.isOpen) status = Status::NotOpen;
    else if (!SafeName(slot.name) || !SafeName(deviceId_)) status = Status::BadSlotName;
    else if (UsableSlotFolder(slot.name).empty()) status = Status::IoError;
    else {
        nlohmann::json header = {{"playedSeconds", update.playedSeconds}, {"description", update.description}};
        const std::string path = SlotFolder(slot.name) + "/" + deviceId_ + ".slot";
        const std::string error = FileSystem::WriteAtomic(path, header.dump() + "\n" + data);
        if (!error.empty()) {
            Debug::Log("game services: commit failed: " + error);
            status = Status::IoError;
        }
    }
    Later([status, callback = std::move(callback)] {
        if (callback) callback(status);
    });
}

void GameServices::ReadBinaryData(const SlotMetadata& slot, std::function<void(Status, std::string)> callback) {
    Status status = Status::Success;
    std::string data;
    if (!signedIn_) status = Status::NotSignedIn;
    else if (!slot.isOpen) status = Status::NotOpen;
    else if (!slot.version.empty()) {
        Version v;
        std::string why;
        if (!ReadHeader(slot.version, v, why) || !ReadData(v, data, why)) {
            Debug::Log("game services: cannot read the slot: " + why);
            data.clear();
            status = Status::IoError;
        }
    }
    // A slot never written reads as no bytes, as on the platform.
    Later([status, data = std::move(data), callback = std::move(callback)]() mutable {
        if (callback) callback(status, std::move(data));
    });
}

}  // namespace engine
