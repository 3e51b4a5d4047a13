#include "platform/PlayerPrefs.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/PairWriter.h"

namespace engine {

void PlayerPrefs::Open(const std::string& file) {
    file_ = file;
    values_.clear();
    // Temporary files of a write that a kill cut short go before they can pile up.
    const std::filesystem::path path(file);
    PairWriter(path.parent_path().string()).Recover({path.filename().string()});
    FileSystem::ReadResult read = FileSystem::Read(file, kMaxBytes);
    if (read.status == FileSystem::ReadResult::Status::Missing) return;
    nlohmann::json j;
    std::string damage = read.error;
    if (read.ok()) {
        j = nlohmann::json::parse(read.bytes, nullptr, false);
        if (j.is_discarded() || !j.is_object()) damage = file + ": not a JSON object";
    }
    if (!damage.empty()) {
        // Kept aside like a damaged save: the legacy entries in it are the player's too.
        std::string error;
        const std::string aside = FileSystem::KeepAside(file, &error);
        Debug::Log("preferences file damaged (" + damage + "); starting with empty preferences; " +
                   (aside.empty() ? "could not keep it: " + error : "kept as " + aside));
        return;
    }
    for (auto& [k, v] : j.items()) {
        if (v.is_number_integer()) values_[k] = v.get<int>();
        else if (v.is_number()) values_[k] = v.get<float>();
        else if (v.is_string()) values_[k] = v.get<std::string>();
    }
}

bool PlayerPrefs::HasKey(const std::string& key) const { return values_.count(key) != 0; }

int PlayerPrefs::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float PlayerPrefs::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

void PlayerPrefs::SetInt(const std::string& key, int v) {
    values_[key] = v;
    Save();
}
void PlayerPrefs::SetFloat(const std::string& key, float v) {
    values_[key] = v;
    Save();
}
void PlayerPrefs::SetString(const std::string& key, const std::string& v) {
    values_[key] = v;
    Save();
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    values_.erase(key);
    Save();
}

void PlayerPrefs::Save() {
    if (file_.empty()) return;
    nlohmann::json j = nlohmann::json::object();
    for (auto& kv : values_) std::visit([&](auto& x) { j[kv.first] = x; }, kv.second);
    std::string err = FileSystem::WriteAtomic(file_, j.dump(1));
    if (!err.empty()) Debug::Log("preferences not saved: " + err);
}

}  // namespace engine
