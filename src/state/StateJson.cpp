#include "state/StateJson.h"

#include <algorithm>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/Utf8.h"

using Json = StateJson::Json;

namespace {

// --- records to JSON ---

struct Writer {
    Json& out;
    template <class T>
    void Field(std::string_view name, const T& value) {
        out[std::string(name)] = Value(value);
    }

    static Json Value(int32_t v) { return v; }
    static Json Value(uint64_t v) { return v; }
    static Json Value(bool v) { return v; }
    static Json Value(float v) {
        if (std::isnan(v)) return "NaN";
        if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
        return static_cast<double>(v);
    }
    static Json Value(const DateTime& v) {
        const char* kind = v.kind == DateTime::Kind::Local ? "local"
                           : v.kind == DateTime::Kind::Utc ? "utc"
                                                           : "unspecified";
        return Json{{"ticks", v.ticks}, {"kind", kind}};
    }
    static Json Value(const NullableString& v) { return v ? Json(*v) : Json(nullptr); }
    template <class T>
    static Json Value(const NullableArray<T>& a) {
        if (!a) return nullptr;
        Json j = Json::array();
        for (const auto& e : *a) j.push_back(Value(static_cast<const T&>(e)));
        return j;
    }
    template <class R>
    static Json Value(const std::shared_ptr<R>& r) {
        return r ? Record(*r) : Json(nullptr);
    }
    template <class R>
    static Json Record(const R& r) {
        Json j = Json::object();
        Writer w{j};
        R::Visit(w, r);
        return j;
    }
};

// --- JSON to records ---

// Messages quote the input: never more than a short excerpt of it.
std::string Excerpt(const std::string& text, size_t most = 120) {
    if (text.size() <= most) return text;
    return text.substr(0, engine::Utf8CharStart(text, most)) + "...";
}

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw std::runtime_error(Excerpt(path.empty() ? std::string("document") : path) + ": " + Excerpt(why, 200));
}

// The deepest nesting of brackets outside strings, counted before parsing so a hostile text
// never reaches the parser's recursion; stops counting past `most`.
size_t Depth(std::string_view text, size_t most) {
    size_t depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > most) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// Whether a record has a field of the given name.
struct FieldNamed {
    const std::string& key;
    bool found = false;
    template <class T>
    void Field(std::string_view name, T&) {
        found = found || name == key;
    }
};

struct Reader {
    const Json& in;
    std::string path;
    size_t seen = 0;

    template <class T>
    void Field(std::string_view name, T& out) {
        const std::string key(name);
        const std::string at = path.empty() ? key : path + "." + key;
        auto it = in.find(key);
        if (it == in.end()) Fail(at, "missing");
        ++seen;
        Value(*it, out, at);
    }

    static void Value(const Json& j, int32_t& out, const std::string& at) {
        if (j.is_number_integer()) {
            if (j.is_number_unsigned()) {
                const auto v = j.get<uint64_t>();
                if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                    out = static_cast<int32_t>(v);
                    return;
                }
            } else {
                const auto v = j.get<int64_t>();
                if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                    out = static_cast<int32_t>(v);
                    return;
                }
            }
        }
        Fail(at, "expected an integer from -2147483648 to 2147483647, found " + j.dump());
    }
    static void Value(const Json& j, uint64_t& out, const std::string& at) {
        if (j.is_number_unsigned()) {
            out = j.get<uint64_t>();
            return;
        }
        Fail(at, "expected an integer from 0 to 18446744073709551615, found " + j.dump());
    }
    static void Value(const Json& j, bool& out, const std::string& at) {
        if (!j.is_boolean()) Fail(at, "expected true or false, found " + j.dump());
        out = j.get<bool>();
    }
    static void Value(const Json& j, float& out, const std::string& at) {
        if (j.is_string()) {
            const auto& s = j.get_ref<const std::string&>();
            if (s == "NaN") out = std::numeric_limits<float>::quiet_NaN();
            else if (s == "Infinity") out = std::numeric_limits<float>::infinity();
            else if (s == "-Infinity") out = -std::numeric_limits<float>::infinity();
            else Fail(at, "expected a number, found " + j.dump());
            return;
        }
        if (!j.is_number()) Fail(at, "expected a number, found " + j.dump());
        const double d = j.get<double>();
        if (std::fabs(d) > std::numeric_limits<float>::max()) Fail(at, "number out of range for a float");
        out = static_cast<float>(d);
    }
    static void Value(const Json& j, DateTime& out, const std::string& at) {
        if (!j.is_object() || j.size() != 2 || !j.contains("ticks") || !j.contains("kind"))
            Fail(at, "expected {\"ticks\": N, \"kind\": \"local\"|\"utc\"|\"unspecified\"}");
        const Json& t = j["ticks"];
        if (!t.is_number_integer() ||
            (t.is_number_unsigned() ? t.get<uint64_t>() > uint64_t(DateTime::kMaxTicks) : t.get<int64_t>() < 0))
            Fail(at + ".ticks", "expected an integer from 0 to " + std::to_string(DateTime::kMaxTicks));
        out.ticks = t.get<int64_t>();
        const Json& k = j["kind"];
        const std::string kind = k.is_string() ? k.get<std::string>() : "";
        if (kind == "local") out.kind = DateTime::Kind::Local;
        else if (kind == "utc") out.kind = DateTime::Kind::Utc;
        else if (kind == "unspecified") out.kind = DateTime::Kind::Unspecified;
        else Fail(at + ".kind", "expected \"local\", \"utc\" or \"unspecified\", found " + k.dump());
    }
    static void Value(const Json& j, NullableString& out, const std::string& at) {
        if (j.is_null()) out.reset();
        else if (j.is_string()) out = j.get<std::string>();
        else Fail(at, "expected a text or null, found " + j.dump());
    }
    template <class T>
    static void Value(const Json& j, NullableArray<T>& out, const std::string& at) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_array()) Fail(at, "expected an array or null");
        auto& a = out.emplace(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            T e{};
            Value(j[i], e, at + "[" + std::to_string(i) + "]");
            a[i] = std::move(e);
        }
    }
    template <class R>
    static void Value(const Json& j, std::shared_ptr<R>& out, const std::string& at) {
        if (j.is_null()) out.reset();
        else out = Record<R>(j, at);
    }
    template <class R>
    static std::shared_ptr<R> Record(const Json& j, const std::string& at) {
        if (!j.is_object()) Fail(at, "expected an object for " + std::string(R::kClassName));
        std::shared_ptr<R> r;
        if constexpr (std::is_same_v<R, GeneralData>)
            r = std::make_shared<GeneralData>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr);
        else if constexpr (std::is_same_v<R, EntireData>) r = std::make_shared<EntireData>();
        else r = std::make_shared<R>();
        Reader reader{j, at};
        R::Visit(reader, *r);
        if (reader.seen != j.size()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                FieldNamed names{it.key()};
                R::Visit(names, *r);
                if (!names.found)
                    Fail(at.empty() ? it.key() : at + "." + it.key(), "no such field in " + std::string(R::kClassName));
            }
        }
        return r;
    }
};

std::vector<std::shared_ptr<LineData>> Lines(const Json& j, const std::string& at) {
    if (!j.is_array()) Fail(at, "expected an array of line records");
    NullableArray<std::shared_ptr<LineData>> lines;
    Reader::Value(j, lines, at);
    return std::move(*lines);
}

}  // namespace

Json StateJson::ToJson(const GeneralData& general) { return Writer::Record(general); }

Json StateJson::ToJson(const std::vector<std::shared_ptr<LineData>>& lines) {
    return Writer::Value(NullableArray<std::shared_ptr<LineData>>(lines));
}

Json StateJson::ToJson(const EntireData& entire) { return Writer::Record(entire); }

Json StateJson::Dump(const GeneralData& general, const std::vector<std::shared_ptr<LineData>>& lines) {
    Json j = Json::object();
    j["general"] = ToJson(general);
    j["lines"] = ToJson(lines);
    return j;
}

std::string StateJson::DumpText(const GeneralData& general, const std::vector<std::shared_ptr<LineData>>& lines,
                                int indent) {
    // Texts are valid UTF-8 when they come from a file; anything else made in memory is shown replaced.
    return Dump(general, lines).dump(indent, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::shared_ptr<GeneralData> StateJson::GeneralFromJson(const Json& j) { return Reader::Record<GeneralData>(j, ""); }

std::vector<std::shared_ptr<LineData>> StateJson::LinesFromJson(const Json& j) { return Lines(j, ""); }

EntireData StateJson::EntireFromJson(const Json& j) { return std::move(*Reader::Record<EntireData>(j, "")); }

StateJson::State StateJson::Load(const Json& dump) {
    if (!dump.is_object()) Fail("", "expected {\"general\": {...}, \"lines\": [...]}");
    for (auto it = dump.begin(); it != dump.end(); ++it)
        if (it.key() != "general" && it.key() != "lines") Fail(it.key(), "no such part of a dump");
    if (!dump.contains("general")) Fail("general", "missing");
    if (!dump.contains("lines")) Fail("lines", "missing");
    return {Reader::Record<GeneralData>(dump["general"], "general"), Lines(dump["lines"], "lines")};
}

StateJson::State StateJson::LoadText(std::string_view text) {
    if (text.size() > kMaxTextBytes)
        Fail("", std::to_string(text.size()) + " bytes, larger than any save (at most " +
                     std::to_string(kMaxTextBytes) + ")");
    if (Depth(text, kMaxDepth) > kMaxDepth)
        Fail("", "not valid JSON: nested deeper than " + std::to_string(kMaxDepth) + " levels");
    Json j;
    try {
        j = Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error("not valid JSON: " + Excerpt(e.what(), 200));
    }
    return Load(j);
}
