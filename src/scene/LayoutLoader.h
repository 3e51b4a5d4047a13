#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Registry.h"

// Builds scene objects from the layout files under data/layouts and binds them to the
// game through the registry: widget nodes fill the classes' scene references ("bind"),
// controls call registered handlers ("onClick", "onEndEdit", ...).
class LayoutLoader {
public:
    explicit LayoutLoader(engine::Registry& reg) : reg_(reg) {}

    // Loads every data/layouts/*.json in name order under `canvas`. Problems are collected
    // in errors() rather than thrown, so a test can list them all.
    void LoadAll(const std::string& resourceDir, engine::GameObject* canvas);
    void LoadFile(const std::string& file, engine::GameObject* canvas);
    // Animation clips from data/animations.json, by name.
    void LoadClips(const std::string& file);
    // Node templates from data/prefabs.json: a node naming "prefab" starts from it.
    void LoadPrefabs(const std::string& file);

    const std::vector<std::string>& errors() const { return errors_; }

    // Builds one node (and its children) under `parent`.
    engine::GameObject* Build(const nlohmann::json& node, engine::GameObject* parent, const std::string& where);

private:
    engine::GameObject* BuildNode(const nlohmann::json& node, engine::GameObject* parent, const std::string& where);
    // Unknown keys and values of the wrong kind in `obj` (a "file", "node", "rect", ...); false
    // when there were any, each an error naming the node.
    bool CheckKeys(const nlohmann::json& obj, const std::string& group, const std::string& where);
    void Bindings(const nlohmann::json& node, engine::GameObject* obj, const std::string& where);
    std::function<void()> Action(const std::string& expr, const std::string& where);
    void Error(const std::string& where, const std::string& what);

    engine::Registry& reg_;
    std::vector<std::string> errors_;
    std::map<std::string, engine::AnimationClip> clips_;
    std::map<std::string, nlohmann::json> prefabs_;
};
