#include "platform/GameServices.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// A stored version: one line of JSON metadata, then the data bytes.
struct Version {
    std::string file;
    double playedSeconds = 0;
    std::string description;
};

bool ReadHeader(const std::string& path, Version& out, std::string* data) {
    std::optional<std::string> bytes = FileSystem::ReadAll(path);
    if (!bytes) return false;
    const size_t nl = bytes->find('\n');
    if (nl == std::string::npos) return false;
    auto j = nlohmann::json::parse(bytes->substr(0, nl), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("playedSeconds") || !j["playedSeconds"].is_number())
        return false;
    out.file = path;
    out.playedSeconds = j["playedSeconds"].get<double>();
    if (j.contains("description") && j["description"].is_string()) out.description = j["description"].get<std::string>();
    if (data) *data = bytes->substr(nl + 1);
    return true;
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

Routine GameServices::Pump() {
    // One routine of the current host delivers every answer when it is due; if the host goes
    // first, the next one takes over what is left (SetHost).
    constexpr double kSameMoment = 1e-9;
    while (!answers_.empty()) {
        double next = answers_.front().due;
        for (const Answer& a : answers_) next = std::min(next, a.due);
        const double wait = next - Engine::Get().time();
        if (wait > kSameMoment) co_await WaitForSeconds{wait};
        // An answer may ask again or change the host: look afresh after each.
        for (bool ran = true; ran;) {
            ran = false;
            for (size_t i = 0; i < answers_.size(); ++i) {
                if (answers_[i].due > Engine::Get().time() + kSameMoment) continue;
                std::function<void()> run = std::move(answers_[i].run);
                answers_.erase(answers_.begin() + static_cast<std::ptrdiff_t>(i));
                if (run) run();
                ran = true;
                break;
            }
        }
    }
}

std::string GameServices::SlotFolder(const std::string& slot) const { return cloudFolder_ + "/" + slot; }

void GameServices::Authenticate(std::function<void(bool)> callback) {
    bool ok = active_ && !refuseSignIn && !cloudFolder_.empty() && FileSystem::CreateDirectories(cloudFolder_);
    if (!ok) Debug::Log("game services: sign-in refused" + std::string(cloudFolder_.empty() ? " (no cloud folder)" : ""));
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

void GameServices::OpenWithAutomaticConflictResolution(const std::string& slot, DataSource, ConflictResolution,
                                                       std::function<void(Status, SlotMetadata)> callback) {
    Status status = Status::Success;
    SlotMetadata meta;
    meta.name = slot;
    if (!signedIn_ || !savedGamesEnabled_) status = Status::NotSignedIn;
    else if (!SafeName(slot) || !SafeName(deviceId_)) status = Status::BadSlotName;
    else if (!FileSystem::CreateDirectories(SlotFolder(slot))) status = Status::IoError;
    else {
        // Versions committed by different devices conflict; the one played longest wins and the
        // others are dropped, as the platform's automatic resolution does.
        std::vector<Version> versions;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(SlotFolder(slot), ec)) {
            if (entry.path().extension() != ".slot") continue;
            Version v;
            if (ReadHeader(entry.path().string(), v, nullptr)) versions.push_back(v);
            else Debug::Log("game services: unreadable slot version " + entry.path().filename().string() + " ignored");
        }
        if (ec) status = Status::IoError;
        auto best = std::max_element(versions.begin(), versions.end(), [](const Version& a, const Version& b) {
            return a.playedSeconds != b.playedSeconds ? a.playedSeconds < b.playedSeconds : a.file < b.file;
        });
        if (status == Status::Success && best != versions.end()) {
            meta.totalPlayedSeconds = best->playedSeconds;
            meta.description = best->description;
            meta.version = best->file;
            for (const Version& v : versions)
                if (v.file != best->file) fs::remove(v.file, ec);
        }
        meta.isOpen = status == Status::Success;
    }
    Later([status, meta, callback = std::move(callback)] {
        if (callback) callback(status, meta);
    });
}

void GameServices::CommitUpdate(const SlotMetadata& slot, const MetadataUpdate& update, std::string data,
                                std::function<void(Status)> callback) {
    Status status = Status::Success;
    if (!signedIn_) status = Status::NotSignedIn;
    else if (!slot.isOpen) status = Status::NotOpen;
    else if (!SafeName(slot.name) || !SafeName(deviceId_)) status = Status::BadSlotName;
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
        if (!ReadHeader(slot.version, v, &data)) status = Status::IoError;
    }
    // A slot never written reads as no bytes, as on the platform.
    Later([status, data = std::move(data), callback = std::move(callback)]() mutable {
        if (callback) callback(status, std::move(data));
    });
}

}  // namespace engine
