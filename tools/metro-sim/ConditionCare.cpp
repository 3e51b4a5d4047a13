/*
 * Looks after the company's safety and sanitation: it plays out a crime that is on screen, buys
 * improvements for a value that has dropped low, and samples both values at the end. The crime
 * dialog needs game time between key presses, so a call can move the clock forward. Both values
 * share one buying routine, fed with their own price and point tables.
 */
#include "ConditionCare.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Player.h"
#include "company/Company_Peace_Controller.h"
#include "company/PeaceManager.h"
#include "company/SanitoryManager.h"
#include "company/condition_Sanitory_Controller.h"
#include "economy/CompanyReputationManager.h"
#include "scene/Game.h"

namespace sim {

void ConditionCare::CareForCondition(Game& game) {
    auto& root = Engine::Get().root();
    auto* pm = FindIn<PeaceManager>(root);
    auto* peace = FindIn<Company_Peace_Controller>(root);
    auto* sm = FindIn<SanitoryManager>(root);
    auto* san = FindIn<condition_Sanitory_Controller>(root);
    // All four objects are needed; without one the call does nothing and no sample is counted.
    if (!pm || !peace || !sm || !san) return;
    if (Shown(pm->Crime_Menu) && !Shown(pm->Success_Menu) && !Shown(pm->Fail_Menu)) {
        if (!Shown(pm->AfterAccept_Menu)) player.Run("PeaceManager.PressKey_Choice(1)");
        // A press every 0.12 seconds is about 8 a second. The bound of 600 ends a chase after 72
        // seconds of game time, so a menu that stays open cannot hang the run.
        for (int i = 0; i < 600 && Shown(pm->AfterAccept_Menu); ++i) {
            player.Run("PeaceManager.PressKey_AfterAccept(1)");
            player.Step(0.12, game);
        }
    }
    // Tested separately from the chase, so a result that appears during it is closed in the same
    // call.
    if (Shown(pm->Success_Menu) || Shown(pm->Fail_Menu)) {
        ++(Shown(pm->Success_Menu) ? crimesWon : crimesLost);
        player.Step(1.0, game);  // reads the result; its button waits a moment
        player.Run(Shown(pm->Success_Menu) ? "PeaceManager.PressKey_Close(0)" : "PeaceManager.PressKey_Close(1)");
    }
    auto keepUp = [&](const int* current, int key, int back, const std::vector<std::uint64_t>& low,
                      const std::vector<std::uint64_t>& high, const std::vector<int>& points, int campaign,
                      bool cooling, const std::string& buy, long& bought) {
        // Buying starts at 55 or below and goes on until the value is above 60; the gap keeps it
        // from restarting at every small drop. The pointer lets the loop see the value after each
        // purchase.
        if (*current > 55) return;
        player.Run("MenuActiver.OpenMenu(8)");
        player.Run("button_ManageSubway.PressKey(" + std::to_string(key) + ")");
        for (int n = 0; n < 20; ++n) {
            int best = -1;
            double bestValue = 0;
            for (size_t i = 0; i < points.size() && i < low.size(); ++i) {
                // The cooling flag is a copy from before the loop and cannot follow a purchase
                // made here, so the campaign is considered in the first round only.
                if (static_cast<int>(i) == campaign && (cooling || n > 0)) continue;
                double price = static_cast<double>(high[i]) * 1e16 + static_cast<double>(low[i]);
                // One item may take at most a quarter of the money at hand: 250 out of 1000. Among
                // those, 6 points for 200 beat 7 for 250.
                if (price <= 0 || price > player.Money() / 4) continue;
                double v = points[i] / price;
                if (v > bestValue) best = static_cast<int>(i), bestValue = v;
            }
            if (best < 0 || !player.Run(buy + "(" + std::to_string(best) + ")")) break;
            ++bought;
            if (*current > 60) break;
        }
        player.Run("button_ManageSubway.PressKey_Back(" + std::to_string(back) + ")");
        player.Run("MenuActiver.CloseMenu(8)");
    };
    keepUp(&CompanyReputationManager::instance->companyData->peaceValue, 2, 1, pm->peaceLowPrices, pm->peaceHighPrices,
           pm->peaceValues, PeaceManager::kCampaign, PeaceManager::isCoolTime, "PeaceManager.PressKey_Manage",
           peaceItems);
    keepUp(&CompanyReputationManager::instance->companyData->averageSanitoryCondition, 1, 0, sm->sanitoryLowPrices,
           sm->sanitoryHighPrices, sm->sanitoryValues, SanitoryManager::kCampaign, SanitoryManager::isCoolTime,
           "SanitoryManager.PurchaseSanitoryItem", cleanItems);
    // The sums divided by conditionChecks give the average condition over the run.
    peaceSum += peace->PeaceValue();
    sanitorySum += san->SanitoryValue();
    ++conditionChecks;
}

}  // namespace sim
