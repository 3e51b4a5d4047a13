// The real game headless with a random player: touches, waits, every handler the layouts'
// buttons reach (purchases of every kind, dialogs, menus, cards, advertisements, the cloud
// menu), restarts and aways, with the game's invariants checked after every action.
// METRO_SOAK_DAYS sets the game days (default a short run for make test), METRO_SOAK_SEED the seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <random>
#include <set>

#include "economy/AssetMoneyCalculator.h"
#include "economy/MyAsset.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PurchaseTrainManager.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Utf8.h"
#include "state/DataManager.h"
#include "support/GameFixture.h"

namespace {

// An amount shown in won is grouped by its units: never more than four digits in a row, never
// a float's "e+", "inf" or "nan".
bool AmountReadsWell(const std::string& s) {
    int run = 0;
    for (char c : s) {
        run = c >= '0' && c <= '9' ? run + 1 : 0;
        if (run > 4) return false;
    }
    for (const char* bad : {"e+", "inf", "nan", "-"})
        if (s.find(bad) != std::string::npos) return false;
    return true;
}

void CollectTexts(const engine::GameObject& o, const std::string& path,
                  std::vector<std::pair<std::string, std::string>>& out) {
    if (auto* t = o.GetComponent<engine::Text>()) out.emplace_back(path, t->text);
    for (const auto& c : o.children()) CollectTexts(*c, path + "/" + c->name, out);
}

class SoakTest : public GameFixture {
protected:
    // What is wrong with the game now; empty when every invariant holds.
    std::vector<std::string> Violations(bool afterPurchase) {
        std::vector<std::string> v;
        const MyAssetData& a = *MyAsset::instance->myAssetData;
        // The low halves carry into the high ones at 10^16; a wrap shows as a low half past it or
        // a high half near 2^64.
        if (a.moneyLow >= AssetMoneyCalculator::standard_maximum)
            v.push_back("money low half not carried: " + std::to_string(a.moneyLow));
        if (a.moneyHigh > (1ULL << 62)) v.push_back("money wrapped: high " + std::to_string(a.moneyHigh));
        if (a.passengersLimitHigh > (1ULL << 62)) v.push_back("passenger limit wrapped");
        if (a.passengersLow > (1ULL << 62)) v.push_back("passengers wrapped: " + std::to_string(a.passengersLow));
        if (afterPurchase && a.passengersLimitHigh == 0 && a.passengersLow > a.passengersLimitLow)
            v.push_back("passengers " + std::to_string(a.passengersLow) + " over the limit " +
                        std::to_string(a.passengersLimitLow));
        for (size_t i = 0; i < LineManager::instance->lineCollections.size(); ++i) {
            const LineCollection* lc = LineManager::instance->lineCollections[i];
            if (!lc || !lc->lineData) continue;
            const LineData& d = *lc->lineData;
            const std::string line = "line " + std::to_string(i) + ": ";
            long long cars = 0;
            if (d.trainExpandStatus)
                for (int32_t n : *d.trainExpandStatus) {
                    if (n < 0) v.push_back(line + "a negative car-length count");
                    cars += n;
                }
            if (cars != d.numOfTrain)
                v.push_back(line + "car-length counts add up to " + std::to_string(cars) + ", trains " +
                            std::to_string(d.numOfTrain));
            if (d.numOfTrain > d.limitTrain)
                v.push_back(line + std::to_string(d.numOfTrain) + " trains over the base limit " +
                            std::to_string(d.limitTrain));
            if (d.numOfBase < 0 || d.numOfBase > PurchaseTrainManager::kMaxBases)
                v.push_back(line + "bases " + std::to_string(d.numOfBase));
            if (d.numOfBaseEx < 0 || d.numOfBaseEx > PurchaseTrainManager::kExpansionsPerBase * d.numOfBase)
                v.push_back(line + "base expansions " + std::to_string(d.numOfBaseEx) + " for " +
                            std::to_string(d.numOfBase) + " bases");
        }
        std::vector<std::pair<std::string, std::string>> texts;
        CollectTexts(engine::Engine::Get().root(), "", texts);
        for (const auto& [path, text] : texts) {
            if (!engine::ValidUtf8(text)) v.push_back(path + ": not UTF-8");
            else if ((path.find("/HUD/TopBar/") != std::string::npos || text.find("원") != std::string::npos) &&
                     !AmountReadsWell(text))
                v.push_back(path + ": amount without its units: \"" + text + "\"");
        }
        return v;
    }
};

TEST_F(SoakTest, ARandomPlayerKeepsTheInvariants) {
    const char* daysEnv = std::getenv("METRO_SOAK_DAYS");
    const char* seedEnv = std::getenv("METRO_SOAK_SEED");
    const double days = daysEnv ? std::atof(daysEnv) : 0.04;  // about an hour of play
    std::mt19937 rng(seedEnv ? static_cast<uint32_t>(std::strtoul(seedEnv, nullptr, 10)) : 21);
    const double endSeconds = days * 86400;
    engine::Engine::Get().trace = nullptr;  // a month of toasts is not kept

    // Handlers that set values outright (test and designer hooks), quit, or reload the files
    // from under the scene are not a player's.
    const std::set<std::string> notAPlayer = {"AssetMoneyCalculator",
                                              "TouchMoneyManager",
                                              "MyAsset",
                                              "LevelManager",
                                              "DataManager",
                                              "DataConverter",
                                              "BalanceReviser",
                                              "GameServiceManager.QuitGame",
                                              "button_Exit.PressKey",
                                              "AdStandIn.Mode",
                                              "ContinuousPurchase.SetInterval",
                                              "CompanyReputationManager.ReputationValue",
                                              "Company_Peace_Controller.PeaceValue",
                                              "Company_Peace_Controller.eventOccurTimer",
                                              "condition_Sanitory_Controller.SanitoryValue",
                                              "MessageManager.ShowMessage",
                                              "MessageManager.ShowPopupMessage",
                                              "TimeMoneyManager.SetRecentConnectedTime"};
    std::vector<std::pair<std::string, int>> handlers;
    auto collect = [&] {
        handlers.clear();
        for (const auto& [key, h] : engine::Registry::Get().handlers()) {
            const std::string cls = key.substr(0, key.find_first_of("[."));
            const std::string method = key.substr(key.rfind('.') + 1);
            if (notAPlayer.count(cls) || notAPlayer.count(cls + "." + method)) continue;
            handlers.emplace_back(key, h.first);
        }
    };
    collect();
    ASSERT_GT(handlers.size(), 100u);

    std::deque<std::string> recent;
    std::map<std::string, int> done;
    double played = 0;
    long actions = 0;
    auto note = [&](const std::string& what) {
        recent.push_back(what);
        if (recent.size() > 30) recent.pop_front();
        ++actions;
    };
    auto check = [&](bool afterPurchase) {
        const auto v = Violations(afterPurchase);
        if (v.empty()) return true;
        std::string log;
        for (const auto& r : recent) log += "  " + r + "\n";
        ADD_FAILURE() << v.size() << " broken after " << actions << " actions, " << played
                      << " s of play; first: " << v[0] << "\nlast actions:\n"
                      << log;
        return false;
    };
    auto wait = [&](double s) {
        Wait(s);
        played += s;
    };

    while (played < endSeconds) {
        int roll = std::uniform_int_distribution<int>(0, 999)(rng);
        // At least one restart and one away in the shortest run.
        if (actions == 100) roll = 480;
        if (actions == 200) roll = 486;
        bool purchase = false;
        if (roll < 300) {
            const int n = std::uniform_int_distribution<int>(1, 20)(rng);
            for (int i = 0; i < n; ++i) engine::Registry::Get().Invoke("TouchEarning.TouchIncome()");
            note("touch x" + std::to_string(n));
            ++done["touch"];
        } else if (roll < 450) {
            const double s = std::uniform_int_distribution<int>(1, 120)(rng);
            wait(s);
            note("wait " + std::to_string(static_cast<int>(s)));
        } else if (roll < 470) {
            // A rich player now and then, so the dear purchases happen too.
            engine::Registry::Get().Invoke("AssetMoneyCalculator.ArithmeticOperation(0," +
                                           std::to_string(std::uniform_int_distribution<int>(1, 9999)(rng)) + ",true)");
            note("money");
        } else if (roll < 480) {
            const char* modes[] = {"finish", "skip", "fail"};
            const std::string call = "AdStandIn.Mode(" + std::to_string(rng() % 2) + ",\"" + modes[rng() % 3] + "\")";
            engine::Registry::Get().Invoke(call);
            note(call);
        } else if (roll < 486) {
            DataManager::instance->SaveAll();
            game.Rebuild();
            collect();
            note("restart");
            ++done["restart"];
        } else if (roll < 490) {
            // Closed without saving, back after up to two days.
            const double away = std::uniform_int_distribution<int>(60, 2 * 86400)(rng);
            game.Relaunch(away);
            collect();
            played += away;
            note("away " + std::to_string(static_cast<int>(away)));
            ++done["away"];
        } else {
            const auto& [key, arity] = handlers[rng() % handlers.size()];
            std::string call = key + "(";
            for (int i = 0; i < arity; ++i)
                call += (i ? "," : "") + std::to_string(std::uniform_int_distribution<int>(0, 4)(rng));
            call += ")";
            const std::string err = engine::Registry::Get().Invoke(call);
            note(call + (err.empty() ? "" : " -> " + err));
            if (err.empty()) ++done[key.substr(0, key.find_first_of("[."))];
            purchase = key.find("Purchase") != std::string::npos || key.find("Confirm") != std::string::npos ||
                       key.find("Connect") != std::string::npos || key.find("Expand") != std::string::npos;
            // Dialogs and purchases finish over a few frames.
            wait(0.5);
        }
        if (!check(purchase)) break;
    }
    EXPECT_GT(done["restart"], 0);
    EXPECT_GT(done["away"], 0);
    std::string summary;
    for (const auto& [what, n] : done) summary += " " + what + ":" + std::to_string(n);
    std::printf("soak: %.2f game days, %ld actions, invariants held:%s\n", played / 86400, actions, summary.c_str());
}

}  // namespace
