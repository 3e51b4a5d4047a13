#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <variant>

namespace engine {

// The key-value preference store, kept as "prefs.json" in the player's data folder.
class PlayerPrefs {
public:
    // A handful of keys; anything larger is no preference file of ours.
    static constexpr size_t kMaxBytes = size_t{1} << 20;

    // Reads the store; a damaged file is kept aside and the store starts empty.
    void Open(const std::string& file);
    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int v);
    void SetFloat(const std::string& key, float v);
    void SetString(const std::string& key, const std::string& v);
    void DeleteKey(const std::string& key);
    // Writes the store to disk (atomically); Set* calls this too.
    void Save();

private:
    using Value = std::variant<int, float, std::string>;
    std::map<std::string, Value> values_;
    std::string file_;
};

}  // namespace engine
