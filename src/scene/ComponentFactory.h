#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"

// Behaviours that layout nodes place on their objects by class name ("behaviours"), with
// the node's settings for them.
class ComponentFactory {
public:
    using Make = std::function<engine::Component*(engine::GameObject*, const nlohmann::json&)>;
    static ComponentFactory& Get();
    void Add(const std::string& cls, Make make) { makers_[cls] = std::move(make); }
    template <class T>
    void Add(const std::string& cls) {
        Add(cls, [](engine::GameObject* o, const nlohmann::json&) { return o->AddComponent<T>(); });
    }
    const Make* Find(const std::string& cls) const {
        auto it = makers_.find(cls);
        return it == makers_.end() ? nullptr : &it->second;
    }
    void Clear() { makers_.clear(); }

private:
    std::map<std::string, Make> makers_;
};
