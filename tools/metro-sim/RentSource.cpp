/*
 * Prices rent purchases and carries them out through the game's own menu commands. A pass first
 * lists the facilities that pass CheckLimit, then the tenants in the application slots, each as a
 * candidate whose price and gain are fixed at listing and whose callback buys it later. The
 * callbacks hold raw pointers to scene components, so they must run while those components still
 * exist. Accepted tenants add to a running income from which the rent total starts.
 */
#include "RentSource.h"

#include <cstdint>
#include <string>

#include "Player.h"
#include "rent/AcceptRent_Controller.h"
#include "rent/AddRent_Controller.h"
#include "rent/RentManager.h"

namespace sim {

RentManager* RentSource::Rent() { return FindIn<RentManager>(Engine::Get().root()); }

AcceptRent_Controller* RentSource::Tenants() { return FindIn<AcceptRent_Controller>(Engine::Get().root()); }

AddRent_Controller* RentSource::Space() { return FindIn<AddRent_Controller>(Engine::Get().root()); }

// Facility sums flagged as large units count in steps of 1e16, so a stored 3 means 3e16. The time
// factor is applied once at the end, which is why tenantIncome is kept without it.
double RentSource::RentIncome() {
    double v = tenantIncome;
    if (RentManager* rm = Rent(); rm && rm->rentData->cumulatedFacilityTimeMoney)
        for (size_t k = 0; k < RentManager::kKinds && k < rm->rentData->cumulatedFacilityTimeMoney->size(); ++k)
            v += static_cast<double>((*rm->rentData->cumulatedFacilityTimeMoney)[k]) *
                 (rm->facilityDatas[k].isTMLargeUnit ? 1e16 : 1.0);
    return v * player.TimeFactor();
}

void RentSource::AddRentCandidates(std::vector<Candidate>& out, double tf) {
    RentManager* rm = Rent();
    if (rm) {
        rm->SetTexts();  // what opening the menu does: the prices of now
        for (int k = 0; k < RentManager::kKinds; ++k) {
            if (!rm->CheckLimit(k)) continue;
            const FacilityData& f = rm->facilityDatas[static_cast<size_t>(k)];
            Candidate c;
            c.what = "facility " + std::to_string(k);
            c.price = Value(LargeVariable(f.priceLow, f.priceHigh));
            c.gain = static_cast<double>(rm->GetTimeMoney(k)) * (f.isTMLargeUnit ? 1e16 : 1.0) * tf;
            c.buy = [this, rm, k] {
                // Whether the purchase went through is judged by the count for this kind, not by
                // what Run returns.
                int before = rm->NumOfFacilities()[static_cast<size_t>(k)];
                player.Run("RentManager.PurchaseFacility(" + std::to_string(k) + ")");
                bool done = rm->NumOfFacilities()[static_cast<size_t>(k)] > before;
                facilitiesBought += done ? 1 : 0;
                return done;
            };
            out.push_back(std::move(c));
        }
    }
    AcceptRent_Controller* ac = Tenants();
    AddRent_Controller* sp = Space();
    if (!ac || !sp || !ac->Data()) return;
    RentData& r = *ac->Data();
    const bool full = r.totalAccepted >= r.rentSpaceAmount;
    // With every unit let and no more to buy, no tenant can be taken; the facilities already
    // listed stay in the list.
    if (full && r.rentSpaceAmount >= AddRent_Controller::RentSpaceLimit()) return;
    for (int slot = 0; slot < AcceptRent_Controller::kSlots; ++slot) {
        const std::uint64_t income = ac->SlotTimeMoney(slot);
        if (ac->SlotName(slot).empty() || income == 0) continue;
        Candidate c;
        c.what = "tenant " + std::to_string(slot);
        // With a multiple of 100 and an income of 20 the tenant costs 2000, plus the price of the
        // next unit when all are let.
        c.price = static_cast<double>(ac->costMultiple) * static_cast<double>(income) +
                  (full ? static_cast<double>(AddRent_Controller::UnitPrice(r.rentSpaceAmount + 1)) : 0);
        c.gain = static_cast<double>(income) * tf;
        c.buy = [this, ac, slot, income, full] {
            RentData& r = *ac->Data();
            if (full) {
                int before = r.rentSpaceAmount;
                player.Run("AddRent_Controller.PressKey(1)");
                player.Run("AddRent_Controller.PressKey_Num(0)");
                player.Run("AddRent_Controller.PressKey_CheckMenu(1)");
                if (r.rentSpaceAmount <= before) return false;
                ++spaceBought;
            }
            int before = r.totalAccepted;
            player.Run("AcceptRent_Controller.OpenAcceptCheck(" + std::to_string(slot) + ")");
            player.Run("AcceptRent_Controller.PressKey_Check(1)");
            // When a unit was bought first, money has been spent, so the purchase counts as done
            // even if the tenant was not accepted.
            if (r.totalAccepted <= before) return full;
            tenantIncome += static_cast<double>(income);
            ++tenantsAccepted;
            return true;
        };
        out.push_back(std::move(c));
    }
}

void RentSource::QuickRent() {
    AcceptRent_Controller* ac = Tenants();
    if (!ac || !ac->Data() || ac->QuickRentCoolingDown() || ac->CheckEmpty() > 1) return;
    const RentData& r = *ac->Data();
    if (r.totalAccepted >= AddRent_Controller::RentSpaceLimit()) return;
    player.Run("AcceptRent_Controller.QuickRent()");
}

}  // namespace sim
