#include "shell/ButtonColor_Controller3.h"

#include <string>

#include "economy/AssetMoneyCalculator.h"
#include "platform/Registry.h"
#include "rent/RentManager.h"
#include "shell/PurchaseLook.h"

void ButtonColor_Controller3::Register(engine::Registry& reg, int index) {
    const std::string c = "ButtonColor_Controller3";
    reg.FieldList(c, index, "facilityImgs", facilityImgs);
    reg.Method(c, index, "SetRent", this, &ButtonColor_Controller3::SetRent);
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
