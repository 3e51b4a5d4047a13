#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Color.h"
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

    // The node being built: its (merged) description, its object, its file and its place.
    struct NodeSite {
        const nlohmann::json& node;
        engine::GameObject* obj;
        const std::string& file;
        const std::string& where;
    };
    // One builder per key of a node that makes something ("image", "text", "children", ...),
    // handed that key's value.
    using KeyBuilder = void (LayoutLoader::*)(const nlohmann::json& value, const NodeSite& at);
    struct KeyEntry {
        const char* key;
        KeyBuilder build;
    };
    static const std::vector<KeyEntry>& KeyBuilders();
    void BuildRect(const nlohmann::json& value, const NodeSite& at);
    void BuildAlpha(const nlohmann::json& value, const NodeSite& at);
    void BuildImage(const nlohmann::json& value, const NodeSite& at);
    void BuildChart(const nlohmann::json& value, const NodeSite& at);
    void BuildText(const nlohmann::json& value, const NodeSite& at);
    void BuildButton(const nlohmann::json& value, const NodeSite& at);
    void BuildSlider(const nlohmann::json& value, const NodeSite& at);
    void BuildInput(const nlohmann::json& value, const NodeSite& at);
    void BuildAnimation(const nlohmann::json& value, const NodeSite& at);
    void BuildAudio(const nlohmann::json& value, const NodeSite& at);
    void BuildBehaviours(const nlohmann::json& value, const NodeSite& at);
    void BuildChildren(const nlohmann::json& value, const NodeSite& at);
    void BuildScroll(const nlohmann::json& value, const NodeSite& at);
    // A colour given as "#RRGGBB[AA]", or `fallback` (and an error when it does not read).
    engine::Color ColorOf(const nlohmann::json& c, engine::Color fallback, const std::string& where);
    // The handler of a control's value event ("slider", "input"); null, with an error, when it
    // cannot take the value.
    std::function<void(engine::Arg)> EventHandler(const std::string& expr, const std::string& kind,
                                                  const std::string& where);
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
