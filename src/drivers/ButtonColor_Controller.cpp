/*
 * Paints the driver hire buttons white or gray by asking AssetMoneyCalculator whether the money
 * covers the grade's current price in DriversManager, then has PurchaseLook match the label.
 */
#include "drivers/ButtonColor_Controller.h"

#include "drivers/DriversManager.h"
#include "economy/AssetMoneyCalculator.h"
#include "platform/Registry.h"
#include "ui/PurchaseLook.h"

void ButtonColor_Controller::SetDriver() {
    auto* calc = AssetMoneyCalculator::instance;
    for (size_t i = 0; i < drivers.size() && i < static_cast<size_t>(DriversManager::kGrades); ++i) {
        if (!drivers[i]) continue;
        const std::uint64_t price = DriversManager::price_Drivers[i];
        const bool large = static_cast<int>(i) >= DriversManager::kFirstLargeGrade;
        // Prices from kFirstLargeGrade up are counted in units of 10^16, so they go in as the high
        // part. Without a calculator the button counts as unaffordable.
        const bool enough = calc && (large ? calc->CheckPuchasable(0, price) : calc->CheckPuchasable(price, 0));
        drivers[i]->color = enough ? engine::Color::White() : Gray;
        // White on white would hide the label: dark type when it can be hired, faded when not.
        PurchaseLook::Apply(drivers[i], enough ? PurchaseLook::State::Affordable : PurchaseLook::State::Unaffordable);
    }
}

void ButtonColor_Controller::Register(engine::Registry& reg, int index) {
    METRO_FIELD_LIST(reg, "ButtonColor_Controller", index, drivers);
    METRO_METHOD(reg, "ButtonColor_Controller", index, SetDriver);
}
