#include "economy/EconomySettings.h"

#include <nlohmann/json.hpp>

#include "platform/DesignerValue.h"
#include "platform/FileSystem.h"

using nlohmann::json;

EconomySettings::EconomySettings() : requiredTouch(26, 1000) {}

namespace {

struct Reader {
    const json& root;
    std::vector<std::string>& errors;

    void Bad(const char* key, const std::string& what) {
        errors.push_back(std::string("economy.json: ") + key + " " + what + "; the built-in value stays");
    }

    void Int(const char* key, int& out, int min) {
        const json* v = engine::DesignerValue(root, key);
        if (!v) return;
        if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > 1'000'000'000)
            return Bad(key, "must be a whole number of at least " + std::to_string(min));
        out = v->get<int>();
    }
    void Float(const char* key, float& out, float min) {
        const json* v = engine::DesignerValue(root, key);
        if (!v) return;
        if (!v->is_number() || !(v->get<double>() >= min) || v->get<double>() > 1e6) return Bad(key, "is out of range");
        out = v->get<float>();
    }
    template <class T>
    void List(const char* key, std::vector<T>& out, size_t minSize, size_t maxSize, double min) {
        const json* v = engine::DesignerValue(root, key);
        if (!v) return;
        if (!v->is_array() || v->size() < minSize || v->size() > maxSize) return Bad(key, "has the wrong length");
        std::vector<T> read;
        for (auto& e : *v) {
            bool ok = std::is_integral_v<T> ? e.is_number_integer() : e.is_number();
            if (!ok || e.get<double>() < min || e.get<double>() > 1e9) return Bad(key, "holds a value out of range");
            read.push_back(e.get<T>());
        }
        out = std::move(read);
    }
    void Text(const char* key, std::string& out) {
        const json* v = engine::DesignerValue(root, key);
        if (!v) return;
        if (!v->is_string()) return Bad(key, "must be a text");
        out = v->get<std::string>();
    }
    void Texts(const char* key, std::vector<std::string>& out) {
        const json* v = engine::DesignerValue(root, key);
        if (!v) return;
        if (!v->is_array() || v->size() != 2) return Bad(key, "must list two pictures");
        std::vector<std::string> read;
        for (auto& e : *v) {
            if (!e.is_string()) return Bad(key, "must list two pictures");
            read.push_back(e.get<std::string>());
        }
        out = std::move(read);
    }
};

}  // namespace

EconomySettings EconomySettings::Load(const std::string& file, std::vector<std::string>* errors) {
    EconomySettings s;
    std::vector<std::string> local;
    std::vector<std::string>& errs = errors ? *errors : local;
    auto bytes = engine::FileSystem::ReadAll(file);
    if (!bytes) {
        errs.push_back("economy.json cannot be read; using the built-in values");
        return s;
    }
    json root = json::parse(*bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        errs.push_back("economy.json is not a JSON object; using the built-in values");
        return s;
    }
    Reader r{root, errs};
    r.Int("averageTouch", s.averageTouch, 0);
    r.Int("reputationInterval", s.reputationInterval, 1);
    r.Int("revenueMagnificationInterval", s.revenueMagnificationInterval, 0);
    r.List("expRatio", s.expRatio, 10, 10, 0.0);
    r.List("requiredTouch", s.requiredTouch, 1, 1000, 1.0);
    r.List("lowLevelBonus", s.lowLevelBonus, 5, 5, 0.0);
    r.Float("requireTouchRatio", s.requireTouchRatio, 0.0f);
    r.Float("revenueMagnificationPerLine", s.revenueMagnificationPerLine, 0.0f);
    r.Int("expProvision", s.expProvision, 1);
    r.Float("gageSpeed", s.gageSpeed, 0.01f);
    r.Text("touchSound", s.touchSound);
    r.Texts("lessPeopleSprite", s.lessPeopleSprite);
    r.Texts("manyPeopleSprite", s.manyPeopleSprite);
    return s;
}
