/*
 * Turns the designer's JSON text into a BankSettings, starting from the built-in values and
 * overwriting an entry only when all three of its numbers pass. Load reads the file and hands its
 * text to Parse, which sends the entries through Reader. Failures are reported as text and still
 * yield complete settings, so a caller needs no error path.
 */
#include "bank/BankSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/DesignerValue.h"
#include "platform/FileSystem.h"

using nlohmann::json;

namespace {

struct Reader {
    const json& root;
    std::vector<std::string>& errors;

    void Bad(const char* key, const std::string& what) {
        errors.push_back(std::string("bank.json: ") + key + " " + what + "; the built-in values stay");
    }

    // Three numbers, each within [min, max]; whole numbers only when `whole`.
    template <class T>
    void Three(const char* key, std::array<T, 3>& out, double min, double max, bool whole) {
        const json* v = engine::DesignerValue(root, key);
        if (!v) return;
        if (!v->is_array() || v->size() != 3) return Bad(key, "must list three values, one per product");
        // Filled aside and copied out only at the end, so a bad third value cannot leave an entry
        // half new.
        std::array<T, 3> read{};
        for (size_t i = 0; i < 3; ++i) {
            const json& e = (*v)[i];
            // is_number_unsigned turns away -5 and also 600.0, which the parser holds as a float.
            const bool ok = whole ? e.is_number_unsigned() : e.is_number();
            if (!ok) return Bad(key, whole ? "must hold whole numbers" : "must hold numbers");
            const double d = e.get<double>();
            if (!std::isfinite(d) || d < min || d > max) return Bad(key, "holds a value out of range");
            // The range check works on a double, but an integer is read again as 64 bits: a double
            // is exact only up to 2^53, and limits may reach 1e18.
            if constexpr (std::is_integral_v<T>) read[i] = static_cast<T>(e.get<std::uint64_t>());
            else read[i] = static_cast<T>(d);
        }
        out = read;
    }
};

}  // namespace

BankSettings BankSettings::Load(const std::string& file, std::vector<std::string>* errors) {
    auto bytes = engine::FileSystem::ReadAll(file);
    if (!bytes) {
        if (errors) errors->push_back("bank.json cannot be read; using the built-in values");
        return BankSettings{};
    }
    return Parse(*bytes, errors);
}

BankSettings BankSettings::Parse(const std::string& text, std::vector<std::string>* errors) {
    BankSettings s;
    std::vector<std::string> local;
    std::vector<std::string>& errs = errors ? *errors : local;
    // With exceptions off, malformed text comes back as a discarded value, caught below.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        errs.push_back("bank.json is not a JSON object; using the built-in values");
        return s;
    }
    Reader r{root, errs};
    // Rates stay small enough that a whole contract of interest still fits the interest cap,
    // and limits keep the deposit of a normal product inside one low part of an amount.
    r.Three("rate", s.rate, 0.0, 0.01, false);
    r.Three("limitDeposit", s.limitDeposit, 1.0, 1e18, true);
    r.Three("specialRate", s.specialRate, 0.0, 100.0, false);
    r.Three("standardContractTimes", s.standardContractTimes, 60.0, 86400.0, true);
    r.Three("specialLimitDeposit", s.specialLimitDeposit, 1.0, 1e12, true);
    return s;
}
