#include "company/ConditionSettings.h"

#include <nlohmann/json.hpp>

#include "platform/DesignerValue.h"
#include "platform/FileSystem.h"

using nlohmann::json;

namespace {

struct Reader {
    const json& root;
    std::vector<std::string>& errors;

    void Bad(const char* key, const std::string& what) {
        errors.push_back(std::string("condition.json: ") + key + " " + what + "; the built-in value stays");
    }
    void Int(const char* key, int& out, int min, int max) {
        const json* v = engine::DesignerValue(root, key);
        if (!v) return;
        if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max)
            return Bad(key, "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        out = v->get<int>();
    }
    void Float(const char* key, float& out, float min, float max) {
        const json* v = engine::DesignerValue(root, key);
        if (!v) return;
        if (!v->is_number() || !(v->get<double>() >= min) || v->get<double>() > max) return Bad(key, "is out of range");
        out = v->get<float>();
    }
    // A list of exactly `size` whole numbers within [min, max].
    template <class T>
    void Numbers(const char* key, std::vector<T>& out, size_t size, long long min, long long max) {
        const json* v = engine::DesignerValue(root, key);
        if (!v) return;
        if (!v->is_array() || v->size() != size) return Bad(key, "must list " + std::to_string(size) + " values");
        std::vector<T> read;
        for (auto& e : *v) {
            if (!e.is_number_integer() || e.get<long long>() < min || e.get<long long>() > max)
                return Bad(key, "holds a value out of range");
            read.push_back(static_cast<T>(e.get<long long>()));
        }
        out = std::move(read);
    }
    void Texts(const char* key, std::vector<std::string>& out, size_t size) {
        const json* v = engine::DesignerValue(root, key);
        if (!v) return;
        if (!v->is_array() || v->size() != size) return Bad(key, "must list " + std::to_string(size) + " texts");
        std::vector<std::string> read;
        for (auto& e : *v) {
            if (!e.is_string() || e.get<std::string>().empty()) return Bad(key, "must list non-empty texts");
            read.push_back(e.get<std::string>());
        }
        out = std::move(read);
    }
};

}  // namespace

ConditionSettings ConditionSettings::Load(const std::string& file, std::vector<std::string>* errors) {
    ConditionSettings s;
    std::vector<std::string> local;
    std::vector<std::string>& errs = errors ? *errors : local;
    auto bytes = engine::FileSystem::ReadAll(file);
    if (!bytes) {
        errs.push_back("condition.json cannot be read; using the built-in values");
        return s;
    }
    json root = json::parse(*bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        errs.push_back("condition.json is not a JSON object; using the built-in values");
        return s;
    }
    Reader r{root, errs};
    // Prices are products of the revenue, the touch rate and these: a large multiple would
    // wrap the 64-bit parts, so it is kept small.
    r.Texts("peaceNames", s.peaceNames, 4);
    r.Texts("peaceNotes", s.peaceNotes, 4);
    r.Numbers("peacePriceMultiples", s.peacePriceMultiples, 4, 1, 10'000);
    r.Numbers("peaceValues", s.peaceValues, 4, 1, 200);
    // Rewards multiply the 64-bit low part of the money per touch by seconds x touch rate
    // without a carry, so the seconds stay small.
    r.Int("peaceClearTime", s.peaceClearTime, 0, 300);
    r.Int("crimeAnswerSeconds", s.crimeAnswerSeconds, 0, 3600);
    r.Texts("sanitoryNames", s.sanitoryNames, 3);
    r.Texts("sanitoryNotes", s.sanitoryNotes, 3);
    r.Numbers("sanitoryPriceMultiples", s.sanitoryPriceMultiples, 3, 1, 10'000);
    r.Numbers("sanitoryValues", s.sanitoryValues, 3, 1, 200);
    r.Int("inspectionClearTime", s.inspectionClearTime, 0, 300);
    r.Float("gageBarWidth", s.gageBarWidth, 1, 1280);
    r.Float("gageBarX", s.gageBarX, -1280, 1280);
    return s;
}
