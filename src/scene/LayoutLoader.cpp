#include "scene/LayoutLoader.h"

#include <algorithm>
#include <filesystem>

#include "platform/Chart.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "scene/ComponentFactory.h"

using nlohmann::json;
using namespace engine;

ComponentFactory& ComponentFactory::Get() {
    static ComponentFactory f;
    return f;
}

namespace {

// The placeholder name of a repeated node: "{i}" unless the node names another ("index": "j"),
// so a repeat inside a repeat can use both indices.
std::string IndexName(const json& node) {
    auto it = node.find("index");
    return it != node.end() && it->is_string() ? it->get<std::string>() : "i";
}

// Replaces {var} and {var1} (index + 1) in every string of a repeated node, and {var.key} with
// the key of the copy's entry when the repeat runs over a list; a string that is only
// "{var.key}" takes the entry's value as it is (a number, a list...). A repeat inside it that
// uses the same name keeps its own placeholders.
json Substitute(const json& j, const std::string& var, int i, const json& entry) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (entry.is_object() && s.size() > var.size() + 3 && s.front() == '{' && s.back() == '}' &&
            s.compare(1, var.size() + 1, var + ".") == 0) {
            auto it = entry.find(s.substr(var.size() + 2, s.size() - var.size() - 3));
            if (it != entry.end()) return *it;
        }
        std::vector<std::pair<std::string, std::string>> subs = {{"{" + var + "}", std::to_string(i)},
                                                                 {"{" + var + "1}", std::to_string(i + 1)}};
        if (entry.is_object())
            for (auto& [k, v] : entry.items())
                subs.emplace_back("{" + var + "." + k + "}", v.is_string() ? v.get<std::string>() : v.dump());
        for (auto& [pat, val] : subs) {
            size_t pos = 0;
            while ((pos = s.find(pat, pos)) != std::string::npos) {
                s.replace(pos, pat.size(), val);
                pos += val.size();
            }
        }
        return s;
    }
    if (j.is_array()) {
        json out = json::array();
        for (auto& e : j) out.push_back(Substitute(e, var, i, entry));
        return out;
    }
    if (j.is_object()) {
        if (j.contains("repeat") && IndexName(j) == var) return j;
        json out = json::object();
        for (auto& [k, v] : j.items()) out[k] = Substitute(v, var, i, entry);
        return out;
    }
    return j;
}

// What a layout may say, and of which kind: anything else is an error naming the node.
enum class Kind { Number, String, Bool, Vec2, Object, Strings, Array, Text, Integer, Repeat };

const std::map<std::string, Kind>* SchemaOf(const std::string& group) {
    static const std::map<std::string, std::map<std::string, Kind>> schemas = {
        {"file", {{"nodes", Kind::Array}, {"parent", Kind::String}}},
        {"node",
         {{"name", Kind::String},
          {"rect", Kind::Object},
          {"alpha", Kind::Number},
          {"image", Kind::Object},
          {"text", Kind::Text},
          {"button", Kind::Object},
          {"slider", Kind::Object},
          {"input", Kind::Object},
          {"animation", Kind::Object},
          {"audio", Kind::Object},
          {"behaviours", Kind::Array},
          {"children", Kind::Array},
          {"scroll", Kind::Object},
          {"bind", Kind::Strings},
          {"active", Kind::Bool},
          {"prefab", Kind::String},
          {"repeat", Kind::Repeat},
          {"index", Kind::String},
          {"chart", Kind::Object}}},
        {"rect",
         {{"anchor", Kind::String},
          {"anchorMin", Kind::Vec2},
          {"anchorMax", Kind::Vec2},
          {"pivot", Kind::Vec2},
          {"pos", Kind::Vec2},
          {"size", Kind::Vec2},
          {"scale", Kind::Vec2},
          {"rotation", Kind::Number}}},
        {"image",
         {{"sprite", Kind::String},
          {"color", Kind::String},
          {"fill", Kind::Number},
          {"fillMethod", Kind::String},
          {"raycast", Kind::Bool},
          {"preserveAspect", Kind::Bool},
          {"radius", Kind::Number}}},
        {"text",
         {{"text", Kind::String},
          {"size", Kind::Integer},
          {"align", Kind::String},
          {"color", Kind::String},
          {"bold", Kind::Bool},
          {"wrap", Kind::Bool},
          {"outline", Kind::Bool}}},
        {"button",
         {{"interactable", Kind::Bool},
          {"onClick", Kind::Strings},
          {"onDown", Kind::Strings},
          {"onUp", Kind::Strings}}},
        {"slider",
         {{"min", Kind::Number},
          {"max", Kind::Number},
          {"interactable", Kind::Bool},
          {"whole", Kind::Bool},
          {"fillColor", Kind::String},
          {"value", Kind::Number},
          {"onChange", Kind::Strings}}},
        {"input",
         {{"text", Kind::String},
          {"placeholder", Kind::String},
          {"content", Kind::String},
          {"limit", Kind::Integer},
          {"onEndEdit", Kind::Strings}}},
        {"animation", {{"clips", Kind::Strings}, {"default", Kind::String}}},
        {"chart", {{"guideColor", Kind::String}}},
        {"audio", {{"clip", Kind::String}, {"volume", Kind::Number}, {"loop", Kind::Bool}}},
        {"scroll",
         {{"vertical", Kind::Bool}, {"horizontal", Kind::Bool}, {"content", Kind::String}, {"step", Kind::Number}}},
    };
    auto it = schemas.find(group);
    return it == schemas.end() ? nullptr : &it->second;
}

bool IsKind(const json& v, Kind k) {
    switch (k) {
        case Kind::Number: return v.is_number();
        case Kind::Integer: return v.is_number_integer();
        case Kind::String: return v.is_string();
        case Kind::Bool: return v.is_boolean();
        case Kind::Object: return v.is_object();
        case Kind::Array: return v.is_array();
        case Kind::Vec2: return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
        case Kind::Text: return v.is_string() || v.is_object();
        case Kind::Repeat: return v.is_number_integer() || v.is_array();
        case Kind::Strings:
            if (v.is_string()) return true;
            if (!v.is_array()) return false;
            for (auto& e : v)
                if (!e.is_string()) return false;
            return true;
    }
    return false;
}

const char* KindName(Kind k) {
    switch (k) {
        case Kind::Number: return "a number";
        case Kind::Integer: return "a whole number";
        case Kind::String: return "a text";
        case Kind::Bool: return "true or false";
        case Kind::Object: return "an object";
        case Kind::Array: return "a list";
        case Kind::Vec2: return "two numbers";
        case Kind::Text: return "a text or an object";
        case Kind::Repeat: return "a whole number or a list";
        case Kind::Strings: return "a text or a list of texts";
    }
    return "?";
}

// A member array without copying it (layouts are large); empty when absent.
const json& Members(const json& node, const char* key) {
    static const json empty = json::array();
    auto it = node.find(key);
    return it != node.end() && it->is_array() ? *it : empty;
}

Vector2 Vec(const json& j, Vector2 fallback) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}

std::vector<std::string> Strings(const json& j) {
    std::vector<std::string> out;
    if (j.is_string()) out.push_back(j.get<std::string>());
    else if (j.is_array())
        for (auto& e : j)
            if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

Text::Align ParseAlign(const std::string& s) {
    static const std::map<std::string, Text::Align> m = {
        {"UpperLeft", Text::Align::UpperLeft},       {"UpperCenter", Text::Align::UpperCenter},
        {"UpperRight", Text::Align::UpperRight},     {"MiddleLeft", Text::Align::MiddleLeft},
        {"MiddleCenter", Text::Align::MiddleCenter}, {"MiddleRight", Text::Align::MiddleRight},
        {"LowerLeft", Text::Align::LowerLeft},       {"LowerCenter", Text::Align::LowerCenter},
        {"LowerRight", Text::Align::LowerRight},     {"left", Text::Align::MiddleLeft},
        {"center", Text::Align::MiddleCenter},       {"right", Text::Align::MiddleRight}};
    auto it = m.find(s);
    return it == m.end() ? Text::Align::MiddleCenter : it->second;
}

// Shorthand anchors: where in the parent an object hangs.
bool NamedAnchor(const std::string& s, Vector2& mn, Vector2& mx) {
    static const std::map<std::string, std::pair<Vector2, Vector2>> m = {
        {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}},
        {"stretch", {{0, 0}, {1, 1}}},
        {"top", {{0.5f, 1}, {0.5f, 1}}},
        {"bottom", {{0.5f, 0}, {0.5f, 0}}},
        {"left", {{0, 0.5f}, {0, 0.5f}}},
        {"right", {{1, 0.5f}, {1, 0.5f}}},
        {"topleft", {{0, 1}, {0, 1}}},
        {"topright", {{1, 1}, {1, 1}}},
        {"bottomleft", {{0, 0}, {0, 0}}},
        {"bottomright", {{1, 0}, {1, 0}}},
        {"topstretch", {{0, 1}, {1, 1}}},
        {"bottomstretch", {{0, 0}, {1, 0}}},
    };
    auto it = m.find(s);
    if (it == m.end()) return false;
    mn = it->second.first;
    mx = it->second.second;
    return true;
}

}  // namespace

void LayoutLoader::Error(const std::string& where, const std::string& what) { errors_.push_back(where + ": " + what); }

bool LayoutLoader::CheckKeys(const json& obj, const std::string& group, const std::string& where) {
    const auto* schema = SchemaOf(group);
    if (!schema || !obj.is_object()) return true;
    bool ok = true;
    for (auto& [k, v] : obj.items()) {
        if (k.rfind('_', 0) == 0) continue;  // notes
        auto it = schema->find(k);
        if (it == schema->end()) {
            Error(where, "unknown key '" + k + "'" + (group == "node" || group == "file" ? "" : " in " + group));
            ok = false;
        } else if (!IsKind(v, it->second)) {
            Error(where,
                  (group == "node" || group == "file" ? "" : group + ".") + k + " must be " + KindName(it->second));
            ok = false;
        } else if (group == "node" && v.is_object() && SchemaOf(k)) {
            ok = CheckKeys(v, k, where) && ok;
        }
    }
    if (group == "node")
        for (auto& b : Members(obj, "behaviours"))
            if (!b.is_string() && !(b.is_object() && b.contains("class") && b["class"].is_string())) {
                Error(where, "a behaviour must be a class name or an object with \"class\"");
                ok = false;
            }
    return ok;
}

void LayoutLoader::LoadClips(const std::string& file) {
    auto bytes = FileSystem::ReadAll(file);
    if (!bytes) return;
    json j = json::parse(*bytes, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Error(file, "not a JSON object");
        return;
    }
    static const std::map<std::string, AnimationTrack::Property> props = {
        {"x", AnimationTrack::Property::PosX},           {"y", AnimationTrack::Property::PosY},
        {"scaleX", AnimationTrack::Property::ScaleX},    {"scaleY", AnimationTrack::Property::ScaleY},
        {"scale", AnimationTrack::Property::Scale},      {"alpha", AnimationTrack::Property::Alpha},
        {"r", AnimationTrack::Property::ColorR},         {"g", AnimationTrack::Property::ColorG},
        {"b", AnimationTrack::Property::ColorB},         {"a", AnimationTrack::Property::ColorA},
        {"rotation", AnimationTrack::Property::Rotation}};
    for (auto& [name, c] : j.items()) {
        if (name.rfind('_', 0) == 0) continue;  // notes
        AnimationClip clip;
        clip.name = name;
        clip.length = c.value("length", 1.0f);
        for (auto& t : c.value("tracks", json::array())) {
            AnimationTrack tr;
            tr.path = t.value("path", "");
            auto p = props.find(t.value("prop", ""));
            if (p == props.end()) {
                Error(file, "clip " + name + ": unknown property '" + t.value("prop", "") + "'");
                continue;
            }
            tr.property = p->second;
            for (auto& k : t.value("keys", json::array()))
                if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
                    tr.keys.emplace_back(k[0].get<float>(), k[1].get<float>());
            std::sort(tr.keys.begin(), tr.keys.end());
            clip.tracks.push_back(std::move(tr));
        }
        clips_[name] = std::move(clip);
    }
}

namespace {
std::vector<std::string> JsonFilesIn(const std::string& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Deep merge: the node's own keys win over its prefab's; objects merge key by key.
json Merge(const json& base, const json& over) {
    if (!base.is_object() || !over.is_object()) return over;
    json out = base;
    for (auto& [k, v] : over.items()) out[k] = out.contains(k) ? Merge(out[k], v) : v;
    return out;
}
}  // namespace

void LayoutLoader::LoadPrefabs(const std::string& file) {
    auto bytes = FileSystem::ReadAll(file);
    if (!bytes) return;
    json j = json::parse(*bytes, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Error(file, "not a JSON object");
        return;
    }
    for (auto& [k, v] : j.items())
        if (k.rfind('_', 0) != 0) prefabs_[k] = v;
}

void LayoutLoader::LoadAll(const std::string& resourceDir, GameObject* canvas) {
    for (auto& f : JsonFilesIn(resourceDir + "/animations")) LoadClips(f);
    LoadPrefabs(resourceDir + "/prefabs.json");
    const auto files = JsonFilesIn(resourceDir + "/layouts");
    if (files.empty()) Error(resourceDir + "/layouts", "no layout files");
    for (auto& f : files) LoadFile(f, canvas);
}

void LayoutLoader::LoadFile(const std::string& file, GameObject* canvas) {
    auto bytes = FileSystem::ReadAll(file);
    std::string where = std::filesystem::path(file).filename().string();
    if (!bytes) {
        Error(where, "cannot be read");
        return;
    }
    if (bytes->find_first_not_of(" \t\r\n") == std::string::npos) {
        Error(where, "is empty");
        return;
    }
    json j = json::parse(*bytes, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Error(where, "is not a JSON object");
        return;
    }
    if (!CheckKeys(j, "file", where)) return;
    if (Members(j, "nodes").empty()) {
        Error(where, "has no nodes");
        return;
    }
    GameObject* parent = canvas;
    if (j.contains("parent")) {
        parent = canvas->Find(j["parent"].get<std::string>());
        if (!parent) {
            Error(where, "parent '" + j["parent"].get<std::string>() + "' not found");
            return;
        }
    }
    for (auto& n : Members(j, "nodes")) Build(n, parent, where);
}

std::function<void()> LayoutLoader::Action(const std::string& expr, const std::string& where) {
    std::string err = reg_.Check(expr);
    if (!err.empty()) {
        Error(where, err);
        return nullptr;
    }
    Registry* reg = &reg_;
    return [reg, expr] {
        std::string e = reg->Invoke(expr);
        if (!e.empty()) Debug::Log("control: " + e);
    };
}

GameObject* LayoutLoader::Build(const json& nodeIn, GameObject* parent, const std::string& whereIn) {
    if (!nodeIn.is_object()) {
        Error(whereIn + ":" + parent->Path(), "a node must be an object");
        return nullptr;
    }
    if (nodeIn.contains("repeat")) {
        const std::string where = whereIn + ":" + parent->Path() + "/" + nodeIn.value("name", "Node") + " (repeat)";
        const json& times = nodeIn["repeat"];
        if (!(times.is_number_integer() && times.get<int>() >= 0) && !times.is_array()) {
            Error(where, "repeat must be a whole number or a list");
            return nullptr;
        }
        if (nodeIn.contains("index") && !nodeIn["index"].is_string()) {
            Error(where, "index must be a text");
            return nullptr;
        }
        const int n = times.is_array() ? static_cast<int>(times.size()) : times.get<int>();
        const std::string var = IndexName(nodeIn);
        GameObject* last = nullptr;
        json base = nodeIn;
        base.erase("repeat");
        base.erase("index");
        for (int i = 0; i < n; ++i)
            last = Build(Substitute(base, var, i, times.is_array() ? times[static_cast<size_t>(i)] : json()), parent,
                         whereIn);
        return last;
    }
    try {
        return BuildNode(nodeIn, parent, whereIn);
    } catch (const json::exception& e) {
        Error(whereIn + ":" + parent->Path() + "/" + nodeIn.value("name", "Node"), e.what());
        return nullptr;
    }
}

const std::vector<LayoutLoader::KeyEntry>& LayoutLoader::KeyBuilders() {
    // In this order: the components land on the object as listed, and a scroll view finds its
    // content among the children built before it.
    static const std::vector<KeyEntry> builders = {
        {"rect", &LayoutLoader::BuildRect},
        {"alpha", &LayoutLoader::BuildAlpha},
        {"image", &LayoutLoader::BuildImage},
        {"chart", &LayoutLoader::BuildChart},
        {"text", &LayoutLoader::BuildText},
        {"button", &LayoutLoader::BuildButton},
        {"slider", &LayoutLoader::BuildSlider},
        {"input", &LayoutLoader::BuildInput},
        {"animation", &LayoutLoader::BuildAnimation},
        {"audio", &LayoutLoader::BuildAudio},
        {"behaviours", &LayoutLoader::BuildBehaviours},
        {"children", &LayoutLoader::BuildChildren},
        {"scroll", &LayoutLoader::BuildScroll},
    };
    return builders;
}

GameObject* LayoutLoader::BuildNode(const json& nodeIn, GameObject* parent, const std::string& whereIn) {
    json merged;
    if (nodeIn.contains("prefab")) {
        std::string pf = nodeIn["prefab"].is_string() ? nodeIn["prefab"].get<std::string>() : "";
        auto it = prefabs_.find(pf);
        if (it == prefabs_.end()) {
            Error(whereIn, "unknown prefab '" + pf + "'");
            merged = nodeIn;
        } else {
            merged = Merge(it->second, nodeIn);
        }
        merged.erase("prefab");
    }
    const json& node = nodeIn.contains("prefab") ? merged : nodeIn;
    std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "Node";
    std::string where = whereIn + ":" + parent->Path() + "/" + name;
    if (!CheckKeys(node, "node", where)) return nullptr;
    GameObject* obj = parent->AddChild(name);

    const NodeSite site{node, obj, whereIn, where};
    for (const KeyEntry& entry : KeyBuilders()) {
        auto it = node.find(entry.key);
        if (it != node.end()) (this->*entry.build)(*it, site);
    }
    Bindings(node, obj, where);
    if (node.contains("active")) obj->SetActive(node["active"].get<bool>());
    return obj;
}

void LayoutLoader::BuildRect(const json& r, const NodeSite& at) {
    auto& rt = at.obj->rect;
    if (r.contains("anchor") && r["anchor"].is_string()) {
        if (!NamedAnchor(r["anchor"].get<std::string>(), rt.anchorMin, rt.anchorMax))
            Error(at.where, "unknown anchor '" + r["anchor"].get<std::string>() + "'");
        rt.pivot = {(rt.anchorMin.x + rt.anchorMax.x) / 2, (rt.anchorMin.y + rt.anchorMax.y) / 2};
    }
    if (r.contains("anchorMin")) rt.anchorMin = Vec(r["anchorMin"], rt.anchorMin);
    if (r.contains("anchorMax")) rt.anchorMax = Vec(r["anchorMax"], rt.anchorMax);
    rt.pivot = Vec(r.value("pivot", json()), rt.pivot);
    rt.anchoredPosition = Vec(r.value("pos", json()), rt.anchoredPosition);
    rt.sizeDelta = Vec(r.value("size", json()), rt.sizeDelta);
    rt.localScale = Vec(r.value("scale", json()), rt.localScale);
    rt.rotation = r.value("rotation", 0.0f);
}

void LayoutLoader::BuildAlpha(const json& alpha, const NodeSite& at) { at.obj->groupAlpha = alpha.get<float>(); }

Color LayoutLoader::ColorOf(const json& c, Color fallback, const std::string& where) {
    if (!c.is_string()) return fallback;
    Color out = fallback;
    if (!Color::FromHex(c.get<std::string>(), out)) Error(where, "bad colour '" + c.get<std::string>() + "'");
    return out;
}

void LayoutLoader::BuildImage(const json& j, const NodeSite& at) {
    auto* img = at.obj->AddComponent<Image>();
    img->sprite = j.value("sprite", "");
    img->color = ColorOf(j.value("color", json()), img->color, at.where);
    img->fillAmount = j.value("fill", 1.0f);
    std::string fm = j.value("fillMethod", "");
    if (fm == "horizontal") img->fillMethod = Image::FillMethod::Horizontal;
    else if (fm == "vertical") img->fillMethod = Image::FillMethod::Vertical;
    else if (fm == "radial") img->fillMethod = Image::FillMethod::Radial;
    // A label's picture lets touches through to what lies under it, unless the node is a button.
    img->raycastTarget = j.value("raycast", !at.node.contains("text") || at.node.contains("button"));
    img->preserveAspect = j.value("preserveAspect", false);
    img->cornerRadius = j.value("radius", 0.0f);
    if (!img->sprite.empty() && !FileSystem::Exists(Engine::Get().resourceDir() + "/art/" + img->sprite))
        Error(at.where, "missing picture art/" + img->sprite);
}

void LayoutLoader::BuildChart(const json& j, const NodeSite& at) {
    auto* c = at.obj->AddComponent<Chart>();
    c->guideColor = ColorOf(j.value("guideColor", json()), c->guideColor, at.where);
}

void LayoutLoader::BuildText(const json& j, const NodeSite& at) {
    auto* t = at.obj->AddComponent<Text>();
    if (j.is_string()) {
        t->text = j.get<std::string>();
        return;
    }
    t->text = j.value("text", "");
    t->fontSize = j.value("size", t->fontSize);
    t->alignment = ParseAlign(j.value("align", "center"));
    t->color = ColorOf(j.value("color", json()), t->color, at.where);
    t->bold = j.value("bold", false);
    t->wrap = j.value("wrap", true);
    t->outline = j.value("outline", false);
}

void LayoutLoader::BuildButton(const json& j, const NodeSite& at) {
    auto* b = at.obj->AddComponent<Button>();
    b->interactable = j.value("interactable", true);
    for (auto& e : Strings(j.value("onClick", json())))
        if (auto a = Action(e, at.where)) b->onClick.push_back(a);
    for (auto& e : Strings(j.value("onDown", json())))
        if (auto a = Action(e, at.where)) b->onPointerDown.push_back(a);
    for (auto& e : Strings(j.value("onUp", json())))
        if (auto a = Action(e, at.where)) b->onPointerUp.push_back(a);
}

std::function<void(Arg)> LayoutLoader::EventHandler(const std::string& expr, const std::string& kind,
                                                    const std::string& where) {
    // A control's event passes its value to handlers written without arguments.
    std::string cls, member, perr;
    int index;
    std::vector<Arg> args;
    bool hasArgs;
    if (!Registry::ParseCall(expr, cls, index, member, args, hasArgs, perr)) {
        Error(where, perr);
        return nullptr;
    }
    if (hasArgs) {
        auto a = Action(expr, where);
        if (!a) return nullptr;
        return [a](const Arg&) { a(); };
    }
    std::string key = Registry::Key(cls, index, member);
    auto it = reg_.handlers().find(key);
    if (it == reg_.handlers().end() || it->second.first != 1) {
        Error(where, kind + " handler " + key + " must be registered with one argument");
        return nullptr;
    }
    Registry* reg = &reg_;
    return [reg, key](Arg v) {
        auto h = reg->handlers().find(key);
        if (h == reg->handlers().end()) return;
        auto fn = h->second.second;
        try {
            fn({std::move(v)});
        } catch (const std::exception& e) {
            Debug::Log("control: " + key + ": " + e.what());
        }
    };
}

void LayoutLoader::BuildSlider(const json& j, const NodeSite& at) {
    auto* s = at.obj->AddComponent<Slider>();
    s->minValue = j.value("min", 0.0f);
    s->maxValue = j.value("max", 1.0f);
    s->interactable = j.value("interactable", true);
    s->wholeNumbers = j.value("whole", false);
    s->fillColor = ColorOf(j.value("fillColor", json()), s->fillColor, at.where);
    s->SetValueWithoutNotify(j.value("value", 0.0f));
    for (auto& e : Strings(j.value("onChange", json())))
        if (auto h = EventHandler(e, "slider", at.where))
            s->onValueChanged.push_back([h](float v) { h(Arg{double(v)}); });
}

void LayoutLoader::BuildInput(const json& j, const NodeSite& at) {
    auto* in = at.obj->AddComponent<InputField>();
    in->text = j.value("text", "");
    in->placeholder = j.value("placeholder", "");
    std::string c = j.value("content", "standard");
    if (c == "integer") in->contentType = InputField::Content::Integer;
    else if (c == "decimal") in->contentType = InputField::Content::Decimal;
    in->characterLimit = j.value("limit", 0);
    for (auto& e : Strings(j.value("onEndEdit", json())))
        if (auto h = EventHandler(e, "input", at.where))
            in->onEndEdit.push_back([h](const std::string& v) { h(Arg{v}); });
}

void LayoutLoader::BuildAnimation(const json& j, const NodeSite& at) {
    auto* a = at.obj->AddComponent<Animation>();
    for (auto& c : Strings(j.value("clips", json()))) {
        auto it = clips_.find(c);
        if (it == clips_.end()) Error(at.where, "unknown clip '" + c + "'");
        else a->AddClip(it->second);
    }
    if (j.contains("default")) a->defaultClip = j["default"].get<std::string>();
}

void LayoutLoader::BuildAudio(const json& j, const NodeSite& at) {
    auto* s = at.obj->AddComponent<AudioSource>();
    s->clip = j.value("clip", "");
    s->volume = j.value("volume", 1.0f);
    s->loop = j.value("loop", false);
    if (!s->clip.empty() && !FileSystem::Exists(Engine::Get().resourceDir() + "/sounds/" + s->clip))
        Error(at.where, "missing sound sounds/" + s->clip);
}

void LayoutLoader::BuildBehaviours(const json& list, const NodeSite& at) {
    for (auto& b : list) {
        std::string cls = b.is_string() ? b.get<std::string>() : b.value("class", "");
        auto* make = ComponentFactory::Get().Find(cls);
        if (!make) {
            Error(at.where, "unknown behaviour '" + cls + "'");
            continue;
        }
        (*make)(at.obj, b.is_object() ? b : json::object());
    }
}

void LayoutLoader::BuildChildren(const json& list, const NodeSite& at) {
    for (auto& c : list) Build(c, at.obj, at.file);
}

void LayoutLoader::BuildScroll(const json& j, const NodeSite& at) {
    auto* s = at.obj->AddComponent<ScrollRect>();
    s->vertical = j.value("vertical", true);
    s->horizontal = j.value("horizontal", false);
    s->scrollSensitivity = j.value("step", s->scrollSensitivity);
    s->content = at.obj->Find(j.value("content", "Content"));
    if (!s->content) Error(at.where, "scroll view has no content child");
}

void LayoutLoader::Bindings(const json& node, GameObject* obj, const std::string& where) {
    for (auto& ref : Strings(node.value("bind", json()))) {
        int element = -1;
        std::string err;
        const Registry::Field* f = reg_.FindField(ref, &element, &err);
        if (!f) {
            Error(where, err);
            continue;
        }
        if (!f->bind(obj, element)) Error(where, "node has no " + f->type + " for " + ref);
    }
}
