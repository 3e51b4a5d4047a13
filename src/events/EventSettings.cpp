#include "events/EventSettings.h"

#include <nlohmann/json.hpp>

#include "platform/DesignerValues.h"
#include "platform/FileSystem.h"

using nlohmann::json;

EventSettings EventSettings::Load(const std::string& file, std::vector<std::string>* errors) {
    EventSettings s;
    std::vector<std::string> local;
    std::vector<std::string>& errs = errors ? *errors : local;
    auto bytes = engine::FileSystem::ReadAll(file);
    json root = bytes ? json::parse(*bytes, nullptr, false) : json();
    if (!root.is_object()) {
        errs.push_back("events.json cannot be read as a JSON object; using the built-in values");
        return s;
    }
    auto number = [&](const char* key, auto& out, double lo, double hi) {
        const json* v = engine::DesignerValue(root, key);
        if (!v) return;
        using T = std::decay_t<decltype(out)>;
        bool whole = std::is_integral_v<T>;
        if (!v->is_number() || (whole && !v->is_number_integer()) || !(v->get<double>() >= lo) ||
            v->get<double>() > hi) {
            errs.push_back(std::string("events.json: ") + key + " must be " + (whole ? "a whole number" : "a number") +
                           " from " + std::to_string(lo) + " to " + std::to_string(hi) + "; the built-in value stays");
            return;
        }
        out = v->get<T>();
    };
    number("coolTime", s.coolTime, 1, 86400);
    number("adLoadSeconds", s.adLoadSeconds, 0, 60);
    number("adSeconds", s.adSeconds, 1, 120);
    number("adCloseAfter", s.adCloseAfter, 0, 60);
    number("clearTime", s.clearTime, 0, 3600);
    number("peddlerAnswerSeconds", s.peddlerAnswerSeconds, 0, 3600);
    if (const json* v = engine::DesignerValue(root, "testMode")) {
        if (v->is_boolean()) s.testMode = v->get<bool>();
        else errs.push_back("events.json: testMode must be true or false; the built-in value stays");
    }
    return s;
}
