#include "rent/RentSettings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/DesignerValue.h"
#include "platform/FileSystem.h"

using nlohmann::json;

namespace {

// Built-in facility kinds, used when data/rent.json cannot give them: modest incomes growing
// about four times a line.
FacilityData BuiltInFacility(const char* name, int limit, std::uint64_t first) {
    FacilityData f;
    f.name = name;
    f.limit = limit;
    std::uint64_t v = first;
    for (int k = 0; k < RentSettings::kLines; ++k) {
        f.standardTimeMoney[static_cast<size_t>(k)] = v;
        f.incrementTimeMoney[static_cast<size_t>(k)] = v / 10 ? v / 10 : 1;
        v *= 4;
    }
    return f;
}

bool ReadU64List(const json& v, std::vector<std::uint64_t>& out, size_t size, std::uint64_t min, std::uint64_t max) {
    if (!v.is_array() || v.size() != size) return false;
    std::vector<std::uint64_t> read;
    for (auto& e : v) {
        if (!e.is_number_unsigned() && !(e.is_number_integer() && e.get<long long>() >= 0)) return false;
        std::uint64_t x = e.get<std::uint64_t>();
        if (x < min || x > max) return false;
        read.push_back(x);
    }
    out = std::move(read);
    return true;
}

// One kind, whole or not at all; the empty text when it is usable.
std::string ReadFacility(const json& j, FacilityData& out) {
    if (!j.is_object()) return "is not an object";
    FacilityData f;
    auto name = j.find("name");
    if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) return "needs a name";
    f.name = name->get<std::string>();
    auto limit = j.find("limit");
    if (limit == j.end() || !limit->is_number_integer() || limit->get<long long>() < 1 ||
        limit->get<long long>() > RentSettings::kMaxLimit)
        return "needs a limit of 1 to " + std::to_string(RentSettings::kMaxLimit);
    f.limit = limit->get<int>();
    auto std_ = j.find("standardTimeMoney");
    if (std_ == j.end() ||
        !ReadU64List(*std_, f.standardTimeMoney, RentSettings::kLines, 1, RentSettings::kMaxLineIncome))
        return "standardTimeMoney must hold 26 incomes of 1 to 10^18";
    auto inc = j.find("incrementTimeMoney");
    if (inc == j.end() ||
        !ReadU64List(*inc, f.incrementTimeMoney, RentSettings::kLines, 0, RentSettings::kMaxLineIncome))
        return "incrementTimeMoney must hold 26 incomes of 0 to 10^18";
    auto large = j.find("isTMLargeUnit");
    if (large != j.end()) {
        if (!large->is_boolean()) return "isTMLargeUnit must be true or false";
        f.isTMLargeUnit = large->get<bool>();
    }
    // The income of every place of the kind summed: it must stay a plain amount, so that the
    // cumulative income never wraps round.
    __extension__ typedef unsigned __int128 u128;
    u128 total = 0;
    for (int k = 0; k < RentSettings::kLines; ++k)
        for (int p = 0; p < f.limit; ++p)
            total += f.standardTimeMoney[static_cast<size_t>(k)] +
                     static_cast<u128>(f.incrementTimeMoney[static_cast<size_t>(k)]) * static_cast<unsigned>(p);
    if (total >= RentSettings::kMaxKindIncome) return "earns 10^19 or more over all its places";
    out = std::move(f);
    return {};
}

template <size_t N>
void ReadArray(const json& root, const char* key, std::array<std::uint64_t, N>& out, std::uint64_t min,
               std::uint64_t max, std::vector<std::string>& errors) {
    const json* v = engine::DesignerValue(root, key);
    if (!v) return;
    std::vector<std::uint64_t> read;
    if (!ReadU64List(*v, read, N, min, max)) {
        errors.push_back(std::string("rent.json: ") + key + " must hold " + std::to_string(N) + " whole numbers from " +
                         std::to_string(min) + " to " + std::to_string(max) + "; the built-in values stay");
        return;
    }
    for (size_t i = 0; i < N; ++i) out[i] = read[i];
}

void ReadOne(const json& root, const char* key, std::uint64_t& out, std::uint64_t min, std::uint64_t max,
             std::vector<std::string>& errors) {
    const json* v = engine::DesignerValue(root, key);
    if (!v) return;
    std::vector<std::uint64_t> read;
    if (!ReadU64List(json::array({*v}), read, 1, min, max)) {
        errors.push_back(std::string("rent.json: ") + key + " must be a whole number from " + std::to_string(min) +
                         " to " + std::to_string(max) + "; the built-in value stays");
        return;
    }
    out = read[0];
}

}  // namespace

RentSettings::RentSettings()
    : facilities{BuiltInFacility("자판기", 4, 2), BuiltInFacility("물품보관함", 3, 5), BuiltInFacility("광고판", 2, 10),
                 BuiltInFacility("지하상가", 1, 24)} {}

RentSettings RentSettings::Load(const std::string& file, std::vector<std::string>* errorsOut) {
    RentSettings s;
    std::vector<std::string> local;
    std::vector<std::string>& errors = errorsOut ? *errorsOut : local;
    std::optional<std::string> text = engine::FileSystem::ReadAll(file);
    if (!text) {
        errors.push_back("rent.json: cannot be read; the built-in values stay");
        return s;
    }
    json root = json::parse(*text, nullptr, false);
    if (!root.is_object()) {
        errors.push_back("rent.json: is not a JSON object; the built-in values stay");
        return s;
    }
    if (const json* f = engine::DesignerValue(root, "facilities")) {
        if (!f->is_array() || f->size() != kKinds) {
            errors.push_back("rent.json: facilities must list 4 kinds; the built-in kinds stay");
        } else {
            for (size_t i = 0; i < kKinds; ++i) {
                std::string why = ReadFacility((*f)[i], s.facilities[i]);
                if (!why.empty())
                    errors.push_back("rent.json: facilities[" + std::to_string(i) + "] " + why +
                                     "; the built-in kind stays");
            }
        }
    }
    constexpr std::uint64_t kBig = 1'000'000'000'000ULL;  // 10^12: far above any sensible table value
    ReadArray(root, "standardTimeMoneyFacilities", s.standardTimeMoneyFacilities, 0, kBig, errors);
    ReadArray(root, "incrementTimeMoneyFacilities", s.incrementTimeMoneyFacilities, 0, kBig, errors);
    ReadArray(root, "price_Store_std", s.price_Store_std, 1, kBig, errors);
    ReadArray(root, "addPrice", s.addPrice, 0, kBig, errors);
    ReadOne(root, "price_percentage", s.price_percentage, 1, 1000, errors);
    ReadOne(root, "costMultiple", s.costMultiple, 1, 100000, errors);
    return s;
}
