#pragma once
#include <string>
#include <vector>

#include "platform/ClassStatics.h"

// Reads the old preference entries that carry a check text: the value under `key`, the
// number of one of five integrity keys under key + "_used_key", and under
// key + "_encryption_check" the MD5 of "<type>_<private text>_<integrity key>_<value>". A
// value counts only when its check text matches; otherwise the default is used.
class ProtectedPrefs {
public:
    // The integrity keys and the private text come from the game's settings at start-up.
    // Without five keys every protected entry reads as its default.
    static void SetKeys(std::vector<std::string> keys, std::string privateText);
    static bool HasKeys();

    static int GetInt(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);

    // The check text an entry must carry ("int" or "string" as the type); "" without keys.
    static std::string CheckText(const std::string& type, const std::string& value, int usedKey);

private:
    static bool Checked(const std::string& key, const std::string& type, const std::string& value);
    METRO_CLASS_VALUE(ProtectedPrefs, std::vector<std::string>, keys_);
    METRO_CLASS_VALUE(ProtectedPrefs, std::string, privateText_);
};
