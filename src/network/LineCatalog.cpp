#include "network/LineCatalog.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "economy/MoneyUnitTranslator.h"

using nlohmann::json;

namespace {

// Reads one file's JSON and its members, throwing LoadError with the file and a path into it.
class Reader {
public:
    explicit Reader(std::filesystem::path path) : path_(std::move(path)), file_(path_.generic_string()) {}

    [[noreturn]] void Fail(const std::string& reason) const { throw LineCatalog::LoadError(file_, reason); }

    json Parse() const {
        std::error_code ec;
        if (!std::filesystem::exists(path_, ec)) Fail("file is missing");
        if (!std::filesystem::is_regular_file(path_, ec)) Fail("not a regular file");
        std::ifstream in(path_, std::ios::binary);
        if (!in) Fail("file cannot be opened");
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) Fail("file cannot be read");
        std::string content = text.str();
        if (content.find_first_not_of(" \t\r\n") == std::string::npos) Fail("file is empty");
        try {
            return json::parse(content);
        } catch (const json::parse_error& e) {
            Fail(std::string("not valid JSON: ") + Plain(e.what()));
        }
    }

    // The member `key` of object `obj` (at `where`), which must exist.
    const json& Member(const json& obj, const std::string& where, const char* key) const {
        auto it = obj.find(key);
        if (it == obj.end()) Fail(Join(where, key) + " is missing");
        return *it;
    }

    // Every member not starting with '_' (those are notes) must be one of `known`.
    void OnlyKnown(const json& obj, const std::string& where, std::initializer_list<const char*> known) const {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            const std::string& k = it.key();
            if (!k.empty() && k[0] == '_') continue;
            bool found = false;
            for (const char* name : known)
                if (k == name) found = true;
            if (!found) Fail(Join(where, k.c_str()) + " is not a known member");
        }
    }

    const json& Object(const json& v, const std::string& where) const {
        if (!v.is_object()) Fail(Name(where) + " must be an object");
        return v;
    }
    const json& Array(const json& v, const std::string& where) const {
        if (!v.is_array()) Fail(where + " must be an array");
        return v;
    }
    std::string String(const json& v, const std::string& where) const {
        if (!v.is_string()) Fail(where + " must be a string");
        return v.get<std::string>();
    }
    bool Bool(const json& v, const std::string& where) const {
        if (!v.is_boolean()) Fail(where + " must be true or false");
        return v.get<bool>();
    }
    std::uint64_t U64(const json& v, const std::string& where) const {
        if (v.is_number_unsigned()) return v.get<std::uint64_t>();
        if (v.is_number_integer()) Fail(where + " must not be negative");
        Fail(where + " must be a whole number from 0 to 18446744073709551615");
    }
    std::int32_t Int(const json& v, const std::string& where) const {
        constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
        constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
        if (v.is_number_unsigned()) {
            if (v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi))
                return static_cast<std::int32_t>(v.get<std::uint64_t>());
        } else if (v.is_number_integer()) {
            std::int64_t x = v.get<std::int64_t>();
            if (x >= lo && x <= hi) return static_cast<std::int32_t>(x);
        }
        Fail(where + " must be a whole number from -2147483648 to 2147483647");
    }
    float Float(const json& v, const std::string& where) const {
        if (v.is_number()) {
            double x = v.get<double>();
            if (std::isfinite(x) && std::fabs(x) <= std::numeric_limits<float>::max()) return static_cast<float>(x);
        }
        Fail(where + " must be a finite number");
    }

    static std::string Join(const std::string& where, const char* key) {
        return where.empty() ? std::string(key) : where + "." + key;
    }

private:
    static std::string Name(const std::string& where) { return where.empty() ? "the file" : where; }
    // nlohmann's messages start with "[json.exception.parse_error.101] ".
    static std::string Plain(const char* what) {
        std::string s(what);
        if (!s.empty() && s[0] == '[') {
            auto end = s.find("] ");
            if (end != std::string::npos) s.erase(0, end + 2);
        }
        return s;
    }

    std::filesystem::path path_;
    std::string file_;
};

bool IsHexColour(const std::string& s) {
    if (s.size() != 7 || s[0] != '#') return false;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// A resource name is a plain file name inside Json/, never a path out of it.
bool IsPlainName(const std::string& s) {
    if (s == "." || s == "..") return false;
    for (char c : s)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

std::vector<std::uint64_t> U64Array(const Reader& r, const json& obj, const std::string& where, const char* key,
                                    std::size_t sections) {
    const std::string at = Reader::Join(where, key);
    const json& arr = r.Array(r.Member(obj, where, key), at);
    if (arr.size() != sections)
        r.Fail(at + " has " + std::to_string(arr.size()) + " entries for " + std::to_string(sections) + " sections");
    std::vector<std::uint64_t> out;
    for (std::size_t i = 0; i < arr.size(); ++i) out.push_back(r.U64(arr[i], at + "[" + std::to_string(i) + "]"));
    return out;
}

// The sections must cut the line into consecutive stretches: every slot in exactly one section,
// in order. Station purchases, connections and screen doors all walk these ranges.
std::vector<Section> ReadSections(const Reader& r, const json& price, std::int32_t slots) {
    const std::string at = "priceData.sections";
    const json& arr = r.Array(r.Member(price, "priceData", "sections"), at);
    if (arr.empty()) r.Fail(at + " is empty: a line needs at least one section");
    std::vector<Section> out;
    std::int32_t next = 0;
    for (std::size_t i = 0; i < arr.size(); ++i) {
        const std::string here = at + "[" + std::to_string(i) + "]";
        const json& s = r.Object(arr[i], here);
        r.OnlyKnown(s, here, {"name", "from", "to"});
        Section sec;
        sec.name = r.String(r.Member(s, here, "name"), here + ".name");
        sec.from = r.Int(r.Member(s, here, "from"), here + ".from");
        sec.to = r.Int(r.Member(s, here, "to"), here + ".to");
        if (sec.name.empty()) r.Fail(here + ".name is empty");
        if (sec.from > sec.to)
            r.Fail(here + " runs from slot " + std::to_string(sec.from) + " back to " + std::to_string(sec.to));
        if (sec.from != next) {
            if (sec.from > next)
                r.Fail(here + " starts at slot " + std::to_string(sec.from) + ": slot " + std::to_string(next) +
                       " belongs to no section");
            r.Fail(here + " starts at slot " + std::to_string(sec.from) + ", which the section before already holds");
        }
        if (sec.to >= slots)
            r.Fail(here + " ends at slot " + std::to_string(sec.to) + " but the line has " + std::to_string(slots) +
                   " station slots");
        next = sec.to + 1;
        out.push_back(std::move(sec));
    }
    if (next != slots)
        r.Fail(at + " end at slot " + std::to_string(next - 1) + ": slots " + std::to_string(next) + " to " +
               std::to_string(slots - 1) + " belong to no section");
    return out;
}

// a * b + c without wrapping, or nothing.
std::optional<std::uint64_t> MulAdd(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    std::uint64_t p, s;
    if (__builtin_mul_overflow(a, b, &p) || __builtin_add_overflow(p, c, &s)) return std::nullopt;
    return s;
}

PriceData ReadPriceData(const Reader& r, const json& root, std::int32_t slots) {
    const std::string at = "priceData";
    const json& p = r.Object(r.Member(root, "", "priceData"), at);
    r.OnlyKnown(
        p, at,
        {"trainPriceFactors", "trainPassenger",       "trainPassengerAdd", "totalTouch",           "uTotalTouch",
         "basePrice",         "basePriceEx",          "basePriceAdd",      "basePriceExAdd",       "stationPrice",
         "sections",          "expandPrice",          "connectPrice",      "connectTimeMoney",     "connectTMLargeUnit",
         "trainExpandPrice",  "trainExpandPassenger", "screenDoorPrice",   "screenDoorReputation", "isLargeUnit"});
    auto u64 = [&](const char* key) { return r.U64(r.Member(p, at, key), Reader::Join(at, key)); };

    PriceData::Values v;
    {
        const std::string where = at + ".trainPriceFactors";
        const json& f = r.Array(r.Member(p, at, "trainPriceFactors"), where);
        if (f.size() != 3) r.Fail(where + " must hold exactly 3 numbers (a, b, c)");
        for (std::size_t i = 0; i < 3; ++i)
            v.trainPriceFactors[i] = r.Float(f[i], where + "[" + std::to_string(i) + "]");
    }
    v.trainPassenger = u64("trainPassenger");
    v.trainPassengerAdd = u64("trainPassengerAdd");
    v.totalTouch = r.Float(r.Member(p, at, "totalTouch"), at + ".totalTouch");
    v.uTotalTouch = u64("uTotalTouch");
    v.basePrice = u64("basePrice");
    v.basePriceEx = u64("basePriceEx");
    v.basePriceAdd = u64("basePriceAdd");
    v.basePriceExAdd = u64("basePriceExAdd");
    v.stationPrice = u64("stationPrice");
    v.sections = ReadSections(r, p, slots);
    const std::size_t n = v.sections.size();
    v.expandPrice = U64Array(r, p, at, "expandPrice", n);
    v.connectPrice = U64Array(r, p, at, "connectPrice", n);
    v.connectTimeMoney = U64Array(r, p, at, "connectTimeMoney", n);
    v.connectTMLargeUnit = r.Bool(r.Member(p, at, "connectTMLargeUnit"), at + ".connectTMLargeUnit");
    v.trainExpandPrice = u64("trainExpandPrice");
    v.trainExpandPassenger = u64("trainExpandPassenger");
    v.screenDoorPrice = U64Array(r, p, at, "screenDoorPrice", n);
    {
        const std::string where = at + ".screenDoorReputation";
        const json& arr = r.Array(r.Member(p, at, "screenDoorReputation"), where);
        if (arr.size() != n)
            r.Fail(where + " has " + std::to_string(arr.size()) + " entries for " + std::to_string(n) + " sections");
        for (std::size_t i = 0; i < arr.size(); ++i) {
            std::int32_t rep = r.Int(arr[i], where + "[" + std::to_string(i) + "]");
            if (rep < 0) r.Fail(where + "[" + std::to_string(i) + "] must not be negative");
            v.screenDoorReputation.push_back(rep);
        }
    }
    v.isLargeUnit = r.Bool(r.Member(p, at, "isLargeUnit"), at + ".isLargeUnit");

    if (v.totalTouch < 0) r.Fail(at + ".totalTouch must not be negative");
    if (v.uTotalTouch == 0 && v.totalTouch == 0)
        r.Fail(at + ".uTotalTouch and totalTouch are both 0: every train would be free");

    // The passengers of a full line are summed in 64 bits (train prices, the passenger recount)
    // and added as a low part, which must stay below 10^19.
    const std::uint64_t full = LineCatalog::kMaxTrains;
    std::uint64_t step = 0, twoFirst = 0, perTrain = 0, product = 0;
    const bool wraps = __builtin_mul_overflow(full - 1, v.trainPassengerAdd, &step) ||
                       __builtin_mul_overflow(std::uint64_t{2}, v.trainPassenger, &twoFirst) ||
                       __builtin_add_overflow(step, twoFirst, &perTrain) ||
                       __builtin_mul_overflow(full, perTrain, &product);
    if (wraps || product / 2 >= MoneyUnitTranslator::max)
        r.Fail(at + ": the passengers of " + std::to_string(full) +
               " trains (trainPassenger, trainPassengerAdd) pass what a 64-bit amount holds");
    // Lengthening every train of a full line three times is one 64-bit price and passenger total.
    if (!MulAdd(full * 3, v.trainExpandPrice, 0) || !MulAdd(full * 3, v.trainExpandPassenger, 0))
        r.Fail(at + ": trainExpandPrice or trainExpandPassenger times " + std::to_string(full * 3) +
               " lengthenings passes 64 bits");
    // The 20th base and the 60th expansion are still one 64-bit price each.
    if (!MulAdd(19, v.basePriceAdd, v.basePrice) || !MulAdd(59, v.basePriceExAdd, v.basePriceEx))
        r.Fail(at + ": the price of the 20th vehicle base or the 60th expansion passes 64 bits");
    // The status panel adds up a line's connection income.
    std::uint64_t income = 0;
    for (std::uint64_t x : v.connectTimeMoney)
        if (__builtin_add_overflow(income, x, &income)) r.Fail(at + ".connectTimeMoney adds up past 64 bits");
    return PriceData(std::move(v));
}

StationNameData ReadStationNames(const std::filesystem::path& path, std::int32_t slots) {
    Reader r(path);
    const json root = r.Parse();
    r.Object(root, "");
    r.OnlyKnown(root, "", {"stations"});
    const json& arr = r.Array(r.Member(root, "", "stations"), "stations");
    StationNameData data;
    for (std::size_t i = 0; i < arr.size(); ++i) {
        const std::string here = "stations[" + std::to_string(i) + "]";
        const json& s = r.Object(arr[i], here);
        r.OnlyKnown(s, here, {"name"});
        std::string name = r.String(r.Member(s, here, "name"), here + ".name");
        if (name.find_first_not_of(' ') == std::string::npos) r.Fail(here + ".name is empty");
        data.stations.push_back(StationNames{std::move(name)});
    }
    if (data.stations.size() != static_cast<std::size_t>(slots))
        r.Fail("has " + std::to_string(data.stations.size()) + " station names for " + std::to_string(slots) +
               " station slots");
    return data;
}

// Lengths other parts of the game rely on: line 1's start defaults own slots 24, 33 and 75 and
// open sections 1, 2 and 4; the conversion of old preference saves fills lines 1-4 key by key
// (97, 51, 44 and 48 slots, line 1 in 8 sections), line 5 up to slot 55, line 6 from slot 38,
// and rebuilds the Donghae line as 23 slots; the station scene looks at line 4's sections 0-2.
struct LengthRule {
    Line line;
    std::int32_t exactSlots;  // -1: any
    std::int32_t minSlots;
    std::int32_t minSections;
};
constexpr LengthRule kLengthRules[] = {
    {Line::Line1, 97, 0, 8},  {Line::Line2, 51, 0, 1},  {Line::Line3, 44, 0, 1},   {Line::Line4, 48, 0, 3},
    {Line::Line5, -1, 56, 1}, {Line::Line6, -1, 39, 1}, {Line::BusanDH, 23, 0, 1},
};

void CheckLengthRules(const std::filesystem::path& dataDir, const LineCatalog::Entry& e) {
    for (const LengthRule& rule : kLengthRules) {
        if (rule.line != e.line) continue;
        const std::string file = LineCatalog::LineFile(dataDir, e.line).generic_string();
        const auto slots = e.starting.stationSlots;
        const auto sections = e.starting.sections;
        if (rule.exactSlots >= 0 && slots != rule.exactSlots)
            throw LineCatalog::LoadError(file, "stationSlots is " + std::to_string(slots) + " but this line has " +
                                                   std::to_string(rule.exactSlots) + " station slots");
        if (slots < rule.minSlots)
            throw LineCatalog::LoadError(file, "stationSlots is " + std::to_string(slots) +
                                                   " but this line needs at least " + std::to_string(rule.minSlots));
        if (sections < rule.minSections)
            throw LineCatalog::LoadError(file, "has " + std::to_string(sections) +
                                                   " sections but this line needs at least " +
                                                   std::to_string(rule.minSections));
    }
}

}  // namespace

LineCatalog::LoadError::LoadError(std::string file, std::string reason)
    : std::runtime_error(file + ": " + reason), file_(std::move(file)), reason_(std::move(reason)) {}

std::filesystem::path LineCatalog::LineFile(const std::filesystem::path& dataDir, Line line) {
    return dataDir / "lines" / (std::string(LineEnumName(line)) + ".json");
}

std::filesystem::path LineCatalog::StationNameFile(const std::filesystem::path& dataDir,
                                                   std::string_view stationFileName) {
    return dataDir / "Json" / (std::string(stationFileName) + ".json");
}

LineCatalog::Entry LineCatalog::LoadLine(const std::filesystem::path& dataDir, Line line) {
    Reader r(LineFile(dataDir, line));
    const json root = r.Parse();
    r.Object(root, "");
    r.OnlyKnown(
        root, "",
        {"line", "lineName", "lineColor", "stationFileName", "stationSlots", "startingLimitTrain", "priceData"});

    Entry e;
    e.line = line;
    const std::string declared = r.String(r.Member(root, "", "line"), "line");
    if (declared != LineEnumName(line))
        r.Fail("line is \"" + declared + "\" but this is the file of " + std::string(LineEnumName(line)));
    e.lineName = r.String(r.Member(root, "", "lineName"), "lineName");
    if (e.lineName.empty()) r.Fail("lineName is empty");
    e.lineColorHex = r.String(r.Member(root, "", "lineColor"), "lineColor");
    if (!IsHexColour(e.lineColorHex) || !engine::Color::FromHex(e.lineColorHex, e.lineColor))
        r.Fail("lineColor \"" + e.lineColorHex + "\" is not a colour of the form #RRGGBB");
    e.stationFileName = r.String(r.Member(root, "", "stationFileName"), "stationFileName");
    if (!IsPlainName(e.stationFileName))
        r.Fail("stationFileName \"" + e.stationFileName + "\" is not a plain file name");
    e.starting.stationSlots = r.Int(r.Member(root, "", "stationSlots"), "stationSlots");
    if (e.starting.stationSlots < 1) r.Fail("stationSlots must be at least 1");
    e.starting.limitTrain = r.Int(r.Member(root, "", "startingLimitTrain"), "startingLimitTrain");
    if (e.starting.limitTrain < 0) r.Fail("startingLimitTrain must not be negative");
    e.priceData = ReadPriceData(r, root, e.starting.stationSlots);
    e.starting.sections = static_cast<std::int32_t>(e.priceData.Sections().size());

    if (!e.stationFileName.empty())
        e.stationNames = ReadStationNames(StationNameFile(dataDir, e.stationFileName), e.starting.stationSlots);
    return e;
}

LineCatalog LineCatalog::Load(const std::filesystem::path& dataDir) {
    LineCatalog catalog;
    catalog.entries_.reserve(kLineCount);
    for (int i = 0; i < kLineCount; ++i) {
        catalog.entries_.push_back(LoadLine(dataDir, static_cast<Line>(i)));
        CheckLengthRules(dataDir, catalog.entries_.back());
    }
    // Buying a Bundang station by section also marks SuinBundang's slot 26 + i.
    const Entry& bundang = catalog.Get(Line::Bundang);
    const Entry& suin = catalog.Get(Line::SuinBundang);
    if (suin.starting.stationSlots < kSuinBundangSharedOffset + bundang.starting.stationSlots)
        throw LoadError(LineFile(dataDir, Line::SuinBundang).generic_string(),
                        "stationSlots is " + std::to_string(suin.starting.stationSlots) +
                            " but the shared Bundang stations need " +
                            std::to_string(kSuinBundangSharedOffset + bundang.starting.stationSlots));
    return catalog;
}
