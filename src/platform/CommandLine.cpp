#include "platform/CommandLine.h"

#include <cstdint>
#include <utility>

namespace engine {

CommandLine& CommandLine::Value(std::vector<std::string> names, Take take) {
    options_.push_back({std::move(names), std::move(take), nullptr});
    return *this;
}

CommandLine& CommandLine::Value(std::vector<std::string> names, std::string& into) {
    return Value(std::move(names), [&into](const std::string& v) {
        into = v;
        return std::string();
    });
}

CommandLine& CommandLine::Values(std::vector<std::string> names, std::vector<std::string>& into) {
    return Value(std::move(names), [&into](const std::string& v) {
        into.push_back(v);
        return std::string();
    });
}

CommandLine& CommandLine::Switch(std::vector<std::string> names, std::function<void()> on) {
    options_.push_back({std::move(names), nullptr, std::move(on)});
    return *this;
}

CommandLine& CommandLine::Plain(Take take) {
    plain_ = std::move(take);
    return *this;
}

const CommandLine::Option* CommandLine::Find(const std::string& name) const {
    for (const Option& o : options_)
        for (const std::string& n : o.names)
            if (n == name) return &o;
    return nullptr;
}

std::string CommandLine::Parse(int argc, const char* const* argv) const {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (optionsEnded || a.empty() || a[0] != '-') {
            if (!plain_) return "unexpected argument '" + a + "'";
            if (std::string why = plain_(a); !why.empty()) return why;
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        // "--name=value" is "--name value".
        const size_t eq = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
        const std::string name = a.substr(0, eq);
        const Option* o = Find(name);
        if (!o) return "unknown option " + name;
        if (o->on) {
            if (eq != std::string::npos) return name + " takes no value";
            o->on();
            continue;
        }
        std::string value;
        if (eq != std::string::npos) value = a.substr(eq + 1);
        else if (i + 1 < argc) value = argv[++i];
        else return name + " needs a value";
        if (std::string why = o->take(value); !why.empty()) return why;
    }
    return {};
}

bool CommandLine::ParseSeed(const std::string& s, std::uint32_t& seed) {
    if (s.empty() || s.size() > 10 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    const unsigned long long v = std::stoull(s);
    if (v > UINT32_MAX) return false;
    seed = static_cast<std::uint32_t>(v);
    return true;
}

}  // namespace engine
