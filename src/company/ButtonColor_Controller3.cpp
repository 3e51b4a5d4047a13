#include "company/ButtonColor_Controller3.h"

#include <string>

#include "company/Company_Peace_Controller.h"
#include "company/PeaceManager.h"
#include "company/SanitoryManager.h"
#include "company/condition_Sanitory_Controller.h"
#include "economy/AssetMoneyCalculator.h"
#include "platform/Registry.h"
#include "rent/RentManager.h"
#include "ui/PurchaseLook.h"

void ButtonColor_Controller3::Register(engine::Registry& reg, int index) {
    const std::string c = "ButtonColor_Controller3";
    METRO_FIELD_LIST(reg, c, index, sanitoryPurchaseButtons);
    METRO_FIELD_LIST(reg, c, index, peacePuechaseButtons);
    METRO_METHOD(reg, c, index, SetPeace);
    METRO_METHOD(reg, c, index, SetSanitory);
    METRO_FIELD_LIST(reg, c, index, facilityImgs);
    METRO_METHOD(reg, c, index, SetRent);
}

namespace {
// Gray when the item cannot be bought now: not affordable, the value at its maximum, or the
// campaign (the last button) cooling down.
void Colour(std::vector<engine::Image*>& buttons, const std::vector<std::uint64_t>& low,
            const std::vector<std::uint64_t>& high, bool full, bool coolTime, engine::Color gray) {
    auto* calc = AssetMoneyCalculator::instance;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        bool affordable = calc && i < low.size() && i < high.size() && calc->CheckPuchasable(low[i], high[i]);
        bool open = affordable && !full && !(i + 1 == buttons.size() && coolTime);
        buttons[i]->color = open ? engine::Color::White() : gray;
    }
}
}  // namespace

void ButtonColor_Controller3::SetPeace() {
    if (!button_Peace) return;
    bool full = company_Peace_Controller && company_Peace_Controller->PeaceValue() >= 100;
    Colour(peacePuechaseButtons, button_Peace->peaceLowPrices, button_Peace->peaceHighPrices, full,
           PeaceManager::isCoolTime, Gray);
}

void ButtonColor_Controller3::SetSanitory() {
    if (!button_Sanitory) return;
    bool full = condition_Sanitory_Controller && condition_Sanitory_Controller->SanitoryValue() >= 100;
    Colour(sanitoryPurchaseButtons, button_Sanitory->sanitoryLowPrices, button_Sanitory->sanitoryHighPrices, full,
           SanitoryManager::isCoolTime, Gray);
}

void ButtonColor_Controller3::SetRent() {
    auto* calc = AssetMoneyCalculator::instance;
    for (size_t i = 0; i < facilityImgs.size(); ++i) {
        if (!facilityImgs[i]) continue;
        bool open = false, done = false;
        if (rentManager && calc && i < rentManager->facilityDatas.size()) {
            const FacilityData& f = rentManager->facilityDatas[i];
            open = calc->CheckPuchasable(f.priceLow, f.priceHigh) && rentManager->CheckLimit(static_cast<int>(i));
            done = rentManager->NumOfFacilities()[i] >= rentManager->GetMaxLimit(static_cast<int>(i));
        }
        facilityImgs[i]->color = open ? engine::Color::White() : Gray;
        using S = PurchaseLook::State;
        PurchaseLook::Apply(facilityImgs[i], done ? S::Owned : open ? S::Affordable : S::Unaffordable);
    }
}
