#include "platform/Registry.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace engine {

Registry& Registry::Get() {
    static Registry r;
    return r;
}

void Registry::Clear() {
    handlers_.clear();
    fields_.clear();
}

std::string Registry::Key(const std::string& cls, int index, const std::string& member) {
    std::string k = cls;
    if (index >= 0) k += "[" + std::to_string(index) + "]";
    return k + "." + member;
}

void Registry::AddHandler(const std::string& cls, int index, const std::string& method, int arity, Handler h) {
    handlers_[Key(cls, index, method)] = {arity, std::move(h)};
}

namespace {
void SkipSpace(const std::string& s, size_t& i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
}
bool IsIdent(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
}  // namespace

bool Registry::ParseCall(const std::string& expr, std::string& cls, int& index, std::string& member,
                         std::vector<Arg>& args, bool& hasArgs, std::string& error) {
    size_t i = 0;
    SkipSpace(expr, i);
    size_t start = i;
    while (i < expr.size() && IsIdent(expr[i])) ++i;
    cls = expr.substr(start, i - start);
    if (cls.empty()) {
        error = "missing class name in '" + expr + "'";
        return false;
    }
    index = -1;
    if (i < expr.size() && expr[i] == '[') {
        size_t close = expr.find(']', i);
        if (close == std::string::npos) {
            error = "missing ']' in '" + expr + "'";
            return false;
        }
        std::string num = expr.substr(i + 1, close - i - 1);
        char* end = nullptr;
        long v = std::strtol(num.c_str(), &end, 10);
        if (num.empty() || *end != 0 || v < 0 || v > 1000000) {
            error = "bad instance index '" + num + "' in '" + expr + "'";
            return false;
        }
        index = static_cast<int>(v);
        i = close + 1;
    }
    if (i >= expr.size() || expr[i] != '.') {
        error = "expected '.' after the class in '" + expr + "'";
        return false;
    }
    ++i;
    start = i;
    while (i < expr.size() && IsIdent(expr[i])) ++i;
    member = expr.substr(start, i - start);
    if (member.empty()) {
        error = "missing member name in '" + expr + "'";
        return false;
    }
    args.clear();
    hasArgs = false;
    SkipSpace(expr, i);
    if (i < expr.size() && expr[i] == '(') {
        hasArgs = true;
        ++i;
        SkipSpace(expr, i);
        if (i < expr.size() && expr[i] == ')') {
            ++i;
        } else {
            while (true) {
                SkipSpace(expr, i);
                if (i >= expr.size()) {
                    error = "missing ')' in '" + expr + "'";
                    return false;
                }
                if (expr[i] == '"') {
                    std::string text;
                    ++i;
                    bool closed = false;
                    while (i < expr.size()) {
                        char c = expr[i++];
                        if (c == '\\' && i < expr.size()) {
                            char n = expr[i++];
                            text += n == 'n' ? '\n' : n;
                        } else if (c == '"') {
                            closed = true;
                            break;
                        } else {
                            text += c;
                        }
                    }
                    if (!closed) {
                        error = "unterminated text in '" + expr + "'";
                        return false;
                    }
                    args.emplace_back(text);
                } else {
                    size_t s = i;
                    while (i < expr.size() && expr[i] != ',' && expr[i] != ')') ++i;
                    std::string tok = expr.substr(s, i - s);
                    while (!tok.empty() && std::isspace(static_cast<unsigned char>(tok.back()))) tok.pop_back();
                    if (tok == "true") args.emplace_back(true);
                    else if (tok == "false") args.emplace_back(false);
                    else {
                        char* end = nullptr;
                        errno = 0;
                        long long iv = std::strtoll(tok.c_str(), &end, 10);
                        if (!tok.empty() && *end == 0) {
                            if (errno == ERANGE) {
                                error = "number out of range '" + tok + "' in '" + expr + "'";
                                return false;
                            }
                            args.emplace_back(iv);
                        } else {
                            double dv = std::strtod(tok.c_str(), &end);
                            if (tok.empty() || *end != 0) {
                                error = "bad argument '" + tok + "' in '" + expr + "'";
                                return false;
                            }
                            args.emplace_back(dv);
                        }
                    }
                }
                SkipSpace(expr, i);
                if (i < expr.size() && expr[i] == ',') {
                    ++i;
                    continue;
                }
                if (i < expr.size() && expr[i] == ')') {
                    ++i;
                    break;
                }
                error = "expected ',' or ')' in '" + expr + "'";
                return false;
            }
        }
    }
    SkipSpace(expr, i);
    if (i != expr.size()) {
        error = "unexpected text after the call in '" + expr + "'";
        return false;
    }
    return true;
}

std::string Registry::Check(const std::string& expr) const {
    std::string cls, member, error;
    int index;
    std::vector<Arg> args;
    bool hasArgs;
    if (!ParseCall(expr, cls, index, member, args, hasArgs, error)) return error;
    auto it = handlers_.find(Key(cls, index, member));
    if (it == handlers_.end()) return "unknown handler " + Key(cls, index, member);
    if (static_cast<int>(args.size()) != it->second.first)
        return Key(cls, index, member) + " takes " + std::to_string(it->second.first) + " argument(s), got " +
               std::to_string(args.size());
    return {};
}

std::string Registry::Invoke(const std::string& expr) {
    std::string err = Check(expr);
    if (!err.empty()) return err;
    std::string cls, member, error;
    int index;
    std::vector<Arg> args;
    bool hasArgs;
    ParseCall(expr, cls, index, member, args, hasArgs, error);
    // Copy: a handler may reload the scene and clear the registry.
    Handler h = handlers_.at(Key(cls, index, member)).second;
    try {
        h(args);
    } catch (const std::invalid_argument& e) {
        return "bad arguments for " + Key(cls, index, member) + ": " + e.what();
    }
    return {};
}

const Registry::Field* Registry::FindField(const std::string& expr, int* element, std::string* error) const {
    std::string base = expr;
    *element = -1;
    // A trailing [k] selects one entry of a list field.
    if (!base.empty() && base.back() == ']') {
        size_t open = base.rfind('[');
        size_t dot = base.rfind('.');
        if (open != std::string::npos && dot != std::string::npos && open > dot) {
            std::string num = base.substr(open + 1, base.size() - open - 2);
            char* end = nullptr;
            long v = std::strtol(num.c_str(), &end, 10);
            if (!num.empty() && *end == 0 && v >= 0) {
                *element = static_cast<int>(v);
                base = base.substr(0, open);
            }
        }
    }
    std::string cls, member, perr;
    int index;
    std::vector<Arg> args;
    bool hasArgs;
    if (!ParseCall(base, cls, index, member, args, hasArgs, perr) || hasArgs) {
        if (error) *error = perr.empty() ? "bad field reference '" + expr + "'" : perr;
        return nullptr;
    }
    auto it = fields_.find(Key(cls, index, member));
    if (it == fields_.end()) {
        if (error) *error = "unknown field " + Key(cls, index, member);
        return nullptr;
    }
    if (it->second.list != (*element >= 0)) {
        if (error)
            *error = it->second.list ? Key(cls, index, member) + " is a list: add [k]"
                                     : Key(cls, index, member) + " is not a list";
        return nullptr;
    }
    return &it->second;
}

void Registry::Optional(const std::string& cls, int index, const std::string& name) {
    auto it = fields_.find(Key(cls, index, name));
    if (it != fields_.end()) it->second.optional = true;
}

std::vector<std::string> Registry::Unbound() const {
    std::vector<std::string> out;
    for (auto& [key, f] : fields_)
        if (!f.optional && f.bound && !f.bound()) out.push_back(key);
    return out;
}

}  // namespace engine
