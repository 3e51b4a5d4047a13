#include "state/StateSettings.h"

#include <nlohmann/json.hpp>

#include "platform/DesignerValue.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"

using nlohmann::json;

StateSettings::StateSettings()
    : moneyReductionRatio{0.5124354f,  0.4108503f,  0.4244871f,  0.5925505f,  0.7568705f, 0.689091f,  0.6910368f,
                          0.7565881f,  0.7408759f,  0.642736f,   0.4576667f,  0.4002642f, 0.3451667f, 0.34529f,
                          0.4250925f,  0.5163565f,  0.5023568f,  0.4491145f,  0.3917879f, 0.3041927f, 0.1408028f,
                          0.04722396f, 0.02470642f, 0.01667918f, 0.01384925f, 0.014789f} {}

StateSettings StateSettings::Load(const std::string& file, std::vector<std::string>* errors) {
    StateSettings s;
    std::vector<std::string> local;
    std::vector<std::string>& errs = errors ? *errors : local;
    auto bytes = engine::FileSystem::ReadAll(file);
    json root = bytes ? json::parse(*bytes, nullptr, false) : json();
    if (!bytes || root.is_discarded() || !root.is_object()) {
        errs.push_back("state.json cannot be read; protected old entries read as their defaults");
        return s;
    }
    if (const json* v = engine::DesignerValue(root, "integrityKeys")) {
        bool ok = v->is_array() && v->size() == 5;
        if (ok)
            for (auto& k : *v) ok = ok && k.is_string() && k.get<std::string>().size() == 8;
        if (ok)
            for (auto& k : *v) s.integrityKeys.push_back(k.get<std::string>());
        else errs.push_back("state.json: integrityKeys must be five texts of 8 characters; none are used");
    } else {
        errs.push_back("state.json: no integrityKeys; protected old entries read as their defaults");
    }
    if (const json* v = engine::DesignerValue(root, "privateText");
        v && v->is_string() && !v->get<std::string>().empty())
        s.privateText = v->get<std::string>();
    else {
        errs.push_back("state.json: privateText must be a text; protected old entries read as their defaults");
        s.integrityKeys.clear();
    }
    if (const json* v = engine::DesignerValue(root, "moneyReductionRatio")) {
        std::vector<float> read;
        bool ok = v->is_array() && v->size() == 26;
        if (ok)
            for (auto& r : *v) {
                ok = ok && r.is_number() && r.get<double>() > 0 && r.get<double>() <= 1;
                if (ok) read.push_back(r.get<float>());
            }
        if (ok) s.moneyReductionRatio = std::move(read);
        else errs.push_back("state.json: moneyReductionRatio must list 26 shares in (0, 1]; the built-in table stays");
    }
    return s;
}

const StateSettings& StateSettings::Get() {
    static const StateSettings settings = [] {
        std::vector<std::string> problems;
        StateSettings s = Load(engine::Engine::Get().resourceDir() + "/state.json", &problems);
        for (auto& p : problems) engine::Debug::Log(p);
        return s;
    }();
    return settings;
}
