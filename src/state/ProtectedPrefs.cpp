#include "state/ProtectedPrefs.h"

#include "platform/Engine.h"
#include "platform/Md5.h"
#include "platform/PlayerPrefs.h"

void ProtectedPrefs::SetKeys(std::vector<std::string> keys, std::string privateText) {
    if (keys.size() != 5) keys.clear();
    keys_ = std::move(keys);
    privateText_ = std::move(privateText);
}

bool ProtectedPrefs::HasKeys() { return keys_.size() == 5; }

namespace {
engine::PlayerPrefs& Store() { return engine::Engine::Get().prefs(); }
}  // namespace

std::string ProtectedPrefs::CheckText(const std::string& type, const std::string& value, int usedKey) {
    if (!HasKeys() || usedKey < 0 || usedKey >= 5) return "";
    return Md5::Hex(type + "_" + privateText_ + "_" + keys_[static_cast<size_t>(usedKey)] + "_" + value);
}

bool ProtectedPrefs::Checked(const std::string& key, const std::string& type, const std::string& value) {
    engine::PlayerPrefs& prefs = Store();
    const std::string usedKey = key + "_used_key";
    if (!prefs.HasKey(usedKey)) return false;
    // A key number outside the five cannot be checked: the entry does not count.
    const std::string expected = CheckText(type, value, prefs.GetInt(usedKey, -1));
    return !expected.empty() && prefs.GetString(key + "_encryption_check", "") == expected;
}

int ProtectedPrefs::GetInt(const std::string& key) { return GetInt(key, 0); }

int ProtectedPrefs::GetInt(const std::string& key, int defaultValue) {
    engine::PlayerPrefs& prefs = Store();
    if (!prefs.HasKey(key)) return defaultValue;
    const int value = prefs.GetInt(key, defaultValue);
    return Checked(key, "int", std::to_string(value)) ? value : defaultValue;
}

std::string ProtectedPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    engine::PlayerPrefs& prefs = Store();
    if (!prefs.HasKey(key)) return defaultValue;
    const std::string value = prefs.GetString(key, defaultValue);
    return Checked(key, "string", value) ? value : defaultValue;
}
