#include "cloud/CloudSlotCheck.h"

namespace {

constexpr uint64_t kLowLimit = 10'000'000'000'000'000ULL;  // a low part stays below 10^16
constexpr int32_t kCounterLimit = 1'000'000;

template <class T>
size_t LengthOf(const NullableArray<T>& a) {
    return a ? a->size() : 0;
}

std::string LineProblem(const LineData& got, const LineData* mine, size_t i) {
    const std::string where = "line " + std::to_string(i) + ": ";
    for (int32_t c : {got.limitTrain, got.numOfTrain, got.numOfBase, got.numOfBaseEx})
        if (c < 0 || c > kCounterLimit) return where + "a counter out of range (" + std::to_string(c) + ")";
    if (LengthOf(got.trainExpandStatus) != 4) return where + "train lengths are not 4 entries";
    for (int32_t s : *got.trainExpandStatus)
        if (s < -kCounterLimit || s > kCounterLimit) return where + "a train length count out of range";
    if (!mine) return "";
    struct {
        const char* name;
        size_t got, mine;
    } arrays[] = {
        {"hasStation", LengthOf(got.hasStation), LengthOf(mine->hasStation)},
        {"connected", LengthOf(got.connected), LengthOf(mine->connected)},
        {"hasAllStations", LengthOf(got.hasAllStations), LengthOf(mine->hasAllStations)},
        {"installed", LengthOf(got.installed), LengthOf(mine->installed)},
        {"sectionExpanded", LengthOf(got.sectionExpanded), LengthOf(mine->sectionExpanded)},
    };
    for (auto& a : arrays)
        if (a.got != a.mine)
            return where + a.name + " has " + std::to_string(a.got) + " entries, this game " + std::to_string(a.mine);
    return "";
}

}  // namespace

std::string CloudSlotCheck::Problem(const EntireData& data, const std::vector<std::shared_ptr<LineData>>& current) {
    const GeneralData* g = data.generalData.get();
    if (!g) return "no general record";
    if (!g->myAssetData || !g->companyData || !g->rentData || !g->itemData || !g->playData || !g->eventData ||
        !g->bankData || !g->compensationData || !g->driverData || !g->settingData)
        return "a general record lacks one of its parts";
    const MyAssetData& a = *g->myAssetData;
    for (uint64_t low : {a.moneyLow, a.passengersLow, a.passengersLimitLow, a.timePerEarningLow})
        if (low >= kLowLimit) return "an amount's low part is 10^16 or more";
    if (a.numOfStations < 0 || a.numOfStations > kCounterLimit) return "station count out of range";
    if (g->levelData && g->levelData->level < 1) return "level below 1";
    // Cards, packs and points are counts: a negative one is no state this game can hold.
    const ItemData& it = *g->itemData;
    for (const auto* cards : {&it.cardAmounts, &it.rareCardAmounts})
        if (*cards)
            for (int32_t n : **cards)
                if (n < 0) return "a card count below zero (" + std::to_string(n) + ")";
    if (it.silverCardAmount < 0 || it.rareCardPackAmount < 0) return "a card pack count below zero";
    if (it.cardPoint < 0) return "card points below zero (" + std::to_string(it.cardPoint) + ")";
    const size_t lines = LengthOf(data.lineDatas);
    if (lines != current.size())
        return "holds " + std::to_string(lines) + " lines, this game has " + std::to_string(current.size());
    for (size_t i = 0; i < lines; ++i) {
        const auto& line = (*data.lineDatas)[i];
        if (!line) return "line " + std::to_string(i) + " has no record";
        std::string p = LineProblem(*line, current[i].get(), i);
        if (!p.empty()) return p;
    }
    return "";
}
