#pragma once
#include <nlohmann/json.hpp>

namespace engine {

// A designer data entry is {"value": ..., "why": "..."} or the bare value; null when the key
// is missing or its object has no "value".
inline const nlohmann::json* DesignerValue(const nlohmann::json& root, const char* key) {
    auto it = root.find(key);
    if (it == root.end()) return nullptr;
    if (it->is_object()) {
        auto v = it->find("value");
        return v == it->end() ? nullptr : &*v;
    }
    return &*it;
}

}  // namespace engine
