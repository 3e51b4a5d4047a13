/*
 * Makes room under the passenger limit, either by hiring drivers or by promoting whole grades when
 * that is cheaper per passenger. The real hiring and the price estimate share one choice of grade,
 * so plans and purchases follow the same rule. Money and limit are read anew for each hire, which
 * lets the choice shift as money runs down.
 */
#include "DriverDesk.h"

#include <cmath>
#include <string>

#include "Player.h"
#include "drivers/DriversElevateManager.h"
#include "drivers/DriversManager.h"

namespace sim {

int DriverDesk::BestDriver(double& price, double& room) {
    int best = -1;
    double bestRatio = 0, money = player.Money();
    // Runs from the top grade down, so the first one within a twentieth of the money is returned
    // at once: with 1,000,000 in hand, one costing up to 50,000. Dearer grades passed on the way
    // compete by room per money as the fallback. On -1, price and room stay as the caller left
    // them.
    for (int g = DriversManager::kGrades - 1; g >= 0; --g) {
        double p = static_cast<double>(DriversManager::price_Drivers[static_cast<size_t>(g)]) *
                   (g >= DriversManager::kFirstLargeGrade ? 1e16 : 1.0);
        double r = static_cast<double>(DriversManager::passenger_Drivers[static_cast<size_t>(g)]);
        if (p <= 0 || r <= 0) continue;
        if (p <= money / 20) {
            price = p;
            room = r;
            return g;
        }
        if (best < 0 || r / p > bestRatio) {
            best = g;
            bestRatio = r / p;
            price = p;
            room = r;
        }
    }
    return best;
}

void DriverDesk::Promote() {
    if (!player.reg.HasHandler("DriversElevateManager.PressKey")) return;
    // Each look at the dialog saves the game: at most once a minute.
    if (SimTime() < nextPromotion) return;
    nextPromotion = SimTime() + 60;
    double hp = 0, hr = 1;
    if (BestDriver(hp, hr) < 0) return;
    // Starts below the top grade, which has no higher one to be promoted to.
    for (int g = DriversManager::kGrades - 2; g >= 0; --g) {
        player.Run("DriversElevateManager.PressKey(" + std::to_string(g) + ")");
        player.Run("DriversElevateManager.PressKey_Num(2)");
        double price = Value(DriversElevateManager::TotalPrice), room = Value(DriversElevateManager::AddedPs);
        // Promoting for 600 with 100 places costs 6 each and beats hiring for 500 with 50 places,
        // at 10 each, provided 600 is within a tenth of the money.
        bool worth = DriversElevateManager::NumofDriver > 0 && room > 0 && price <= player.Money() / 10 &&
                     price / room < hp / hr;
        player.Run(std::string("DriversElevateManager.PressKey_CheckMenu(") + (worth ? "1" : "0") + ")");
        promotions += worth ? 1 : 0;
    }
}

bool DriverDesk::MakeRoom(double passengers) {
    if (player.Passengers() + passengers > player.Limit()) Promote();
    for (int guard = 0; guard < 1000 && player.Passengers() + passengers > player.Limit(); ++guard) {
        double p, r;
        int g = BestDriver(p, r);
        if (g < 0 || player.Money() < p) return false;
        double before = player.Limit();
        player.Run("DriversManager.PressKey_Hire(" + std::to_string(g) + ")");
        // A limit that did not grow means the hire had no effect; stopping here avoids repeating
        // it up to 1000 times.
        if (player.Limit() <= before) return false;
        ++hires;
    }
    return player.Passengers() + passengers <= player.Limit();
}

double DriverDesk::RoomPrice(double passengers) {
    double missing = player.Passengers() + passengers - player.Limit();
    if (missing <= 0) return 0;
    double p, r;
    if (BestDriver(p, r) < 0) return 1e300;
    // Drivers come whole: 250 missing places at 100 per driver take 3 drivers. With no grade to
    // hire, the huge price above makes the purchase unattractive.
    return std::ceil(missing / r) * p;
}

}  // namespace sim
