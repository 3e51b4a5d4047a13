#pragma once
#include <nlohmann/json.hpp>

namespace engine {

// A designer entry of a data/*.json file: {"value": ..., "why": "..."} or the bare value;
// null when the key is missing.
inline const nlohmann::json* DesignerValue(const nlohmann::json& root, const char* key) {
    auto it = root.find(key);
    if (it == root.end()) return nullptr;
    if (it->is_object() && it->contains("value")) return &(*it)["value"];
    return &*it;
}

}  // namespace engine
