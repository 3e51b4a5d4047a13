#include "state/revise/ValidTester.h"

#include <nlohmann/json.hpp>

#include "drivers/DriversManager.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "platform/Engine.h"
#include "platform/NumberFormat.h"
#include "platform/Resources.h"
#include "state/DataManager.h"

namespace {

using nlohmann::json;

template <class T>
void Get(const json& j, const char* key, T& out) {
    if (j.contains(key)) out = j[key].get<T>();
}

BalanceValidData Read(const json& j) {
    BalanceValidData d;
    for (auto& b : j.value("bankRevise", json::array())) {
        BankRevise r;
        Get(b, "deposit", r.deposit), Get(b, "interest", r.interest), Get(b, "isRegistered", r.isRegistered);
        d.bankRevise.push_back(r);
    }
    const json n = j.value("normalRevise", json::object());
    NormalRevise& r = d.normalRevise;
    Get(n, "moneyLowPrior", r.moneyLowPrior), Get(n, "moneyHighPrior", r.moneyHighPrior);
    Get(n, "moneyLowResult", r.moneyLowResult), Get(n, "moneyHighResult", r.moneyHighResult);
    Get(n, "timeMoneyLowResult", r.timeMoneyLowResult), Get(n, "timeMoneyHighResult", r.timeMoneyHighResult);
    Get(n, "passengerLimitLowResult", r.passengerLimitLowResult),
        Get(n, "passengerLimitHighResult", r.passengerLimitHighResult);
    Get(n, "passengerLowResult", r.passengerLowResult), Get(n, "passengerHighResult", r.passengerHighResult);
    Get(n, "reputationResult", r.reputationResult);
    for (auto& dr : j.value("driverRevise", json::array())) d.driverRevise.push_back({dr.value("numOfDrivers", 0)});
    for (auto& s : j.value("lineSectionRevise", json::array())) {
        LineSectionRevise l;
        Get(s, "line", l.line), Get(s, "sectionFrom", l.sectionFrom), Get(s, "sectionTo", l.sectionTo);
        Get(s, "installed", l.installed), Get(s, "connected", l.connected), Get(s, "expanded", l.expanded);
        d.lineSectionRevise.push_back(l);
    }
    return d;
}

std::string Part(const char* what, uint64_t result, uint64_t expected) {
    const float lo = static_cast<float>(expected) * 0.999f, hi = static_cast<float>(expected) * 1.001f;
    const float r = static_cast<float>(result);
    if (r >= lo && r <= hi) return std::string(what) + ": <color=lime>OK</color>\n";
    return NumberFormat::Format(std::string(what) + ": <color=red>FAILED</color> (result: {0}, expected: {1})\n",
                                result, expected);
}

}  // namespace

std::string ValidTester::ExecuteTest() {
    auto text = engine::Resources::LoadText("Json/ReviseTest/reviseData");
    if (!text || text->empty()) return "";
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return "";
    data = Read(j);

    DataManager& dm = *DataManager::instance;
    BankData& bank = *dm.Held<BankData>();
    for (size_t i = 0; i < 6 && i < data.bankRevise.size(); ++i) {
        const BankRevise& b = data.bankRevise[i];
        if (i < 3) {
            (*bank.savedMoneyNormal)[i] = b.deposit;
            (*bank.addedMoneyNormal)[i] = b.interest;
            (*bank.isRegisteredNormal)[i] = b.isRegistered;
        } else {
            (*bank.savedMoneySpecial)[i - 3] = b.deposit;
            (*bank.addedMoneySpecialHigh)[i - 3] = b.interest;
            (*bank.isRegisteredSpecial)[i - 3] = b.isRegistered;
        }
    }
    MyAsset& asset = *MyAsset::instance;
    asset.myAssetData->moneyLow = data.normalRevise.moneyLowPrior;
    asset.myAssetData->moneyHigh = data.normalRevise.moneyHighPrior;
    auto& drivers = *dm.Held<DriverData>()->numOfDrivers;
    for (size_t i = 0; i < data.driverRevise.size() && i < drivers.size(); ++i)
        drivers[i] = data.driverRevise[i].numOfDrivers;
    for (const LineSectionRevise& s : data.lineSectionRevise) {
        if (s.line < 0 || static_cast<size_t>(s.line) >= LineManager::instance->lineCollections.size()) continue;
        LineData& line = *LineManager::instance->lineCollections[static_cast<size_t>(s.line)]->lineData;
        for (int k = s.sectionFrom; k <= s.sectionTo; ++k) {
            LineCollection::Set(line.installed, k, s.installed);
            LineCollection::Set(line.connected, k, s.connected);
            LineCollection::Set(line.sectionExpanded, k, s.expanded);
        }
    }
    PlayManager::instance->playData->isRevised = false;
    balanceReviser->Revise();

    const NormalRevise& e = data.normalRevise;
    std::string line = Part("money low", asset.MoneyLow(), e.moneyLowResult) +
                       Part("money high", asset.MoneyHigh(), e.moneyHighResult) +
                       Part("time money low", asset.TimePerEarningLow(), e.timeMoneyLowResult) +
                       Part("time money high", asset.TimePerEarningHigh(), e.timeMoneyHighResult) +
                       Part("passenger limit low", asset.PassengersLimitLow(), e.passengerLimitLowResult) +
                       Part("passenger limit high", asset.PassengersLimitHigh(), e.passengerLimitHighResult);
    const int reputation = dm.Held<CompanyData>()->reputationTotalValue;
    line += reputation == e.reputationResult
                ? std::string("reputation: <color=lime>OK</color>\n")
                : NumberFormat::Format("reputation: <color=red>FAILED</color> (result: {0}, expected: {1})\n",
                                       reputation, e.reputationResult);
    engine::Debug::Log(line);
    return line;
}
