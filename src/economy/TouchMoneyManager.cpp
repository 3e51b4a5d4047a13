/*
 * Keeps passenger counts and the money per touch as pairs of a low and a high part, with
 * MoneyUnitTranslator doing the carrying, comparing and percentages. The passengers and their
 * limit live in MyAsset's record, which must exist before they are touched; the randomised base
 * and the money per touch are statics. The setters store first and then refresh the text, and skip
 * the refresh while no AssetInfoUpdater exists.
 */
#include "economy/TouchMoneyManager.h"

#include "economy/AssetInfoUpdater.h"
#include "economy/MoneyUnitTranslator.h"
#include "economy/MyAsset.h"
#include "platform/Registry.h"

void TouchMoneyManager::PassengersRandomLow(std::uint64_t value) {
    passengersRandomLow = value;
    if (AssetInfoUpdater::instance) AssetInfoUpdater::instance->UpdatePassengerText();
}

void TouchMoneyManager::PassengersRandomHigh(std::uint64_t value) {
    passengersRandomHigh = value;
    if (AssetInfoUpdater::instance) AssetInfoUpdater::instance->UpdatePassengerText();
}

// Low and high are set separately, so a change of both refreshes the text twice, and the second
// refresh shows the finished pair.
void TouchMoneyManager::TouchMoneyLow(std::uint64_t value) {
    touchMoneyLow = value;
    if (AssetInfoUpdater::instance) AssetInfoUpdater::instance->UpdateTouchMoneyText();
}

void TouchMoneyManager::TouchMoneyHigh(std::uint64_t value) {
    touchMoneyHigh = value;
    if (AssetInfoUpdater::instance) AssetInfoUpdater::instance->UpdateTouchMoneyText();
}

void TouchMoneyManager::ArithmeticOperation(std::uint64_t firstunit, std::uint64_t secondunit, bool plus) {
    MyAssetData& d = *MyAsset::instance->myAssetData;
    // The result is formed in copies and written back only on success, so both parts change
    // together or not at all.
    std::uint64_t low = d.passengersLow;
    std::uint64_t high = d.passengersHigh;
    bool done = plus ? MoneyUnitTranslator::Add(firstunit, secondunit, low, high)
                     : MoneyUnitTranslator::Subtract(firstunit, secondunit, low, high);
    if (!done) return;
    d.passengersLow = low;
    d.passengersHigh = high;
}

void TouchMoneyManager::AddPassengerLimit(std::uint64_t lowUnit, std::uint64_t highUnit) {
    MyAssetData& d = *MyAsset::instance->myAssetData;
    std::uint64_t low = d.passengersLimitLow;
    std::uint64_t high = d.passengersLimitHigh;
    MoneyUnitTranslator::Add(lowUnit, highUnit, low, high);
    d.passengersLimitLow = low;
    d.passengersLimitHigh = high;
    if (AssetInfoUpdater::instance) AssetInfoUpdater::instance->UpdatePassengerText();
}

bool TouchMoneyManager::CheckLimitValid(std::uint64_t passengerToAddLow, std::uint64_t passengerToAddHigh) {
    const MyAssetData& d = *MyAsset::instance->myAssetData;
    // Only local sums are formed, then arranged to carry from low to high. Two low parts below
    // standardMaximum add up to less than 2e16, well inside 64 bits. With 90 passengers and a
    // limit of 100, adding 10 passes and adding 11 does not.
    std::uint64_t low = d.passengersLow + passengerToAddLow;
    std::uint64_t high = d.passengersHigh + passengerToAddHigh;
    MoneyUnitTranslator::Arrange(low, high);
    return MoneyUnitTranslator::Compare(d.passengersLimitLow, d.passengersLimitHigh, low, high) >= 0;
}

void TouchMoneyManager::PercentCalculation(std::uint64_t percentage, std::uint64_t fu, std::uint64_t su,
                                           std::uint64_t& lowUnit, std::uint64_t& highUnit) {
    lowUnit = fu;
    highUnit = su;
    MoneyUnitTranslator::CalculatePercent(lowUnit, highUnit, percentage);
}

void TouchMoneyManager::Multiply(int mag, std::uint64_t& lowUnit, std::uint64_t& highUnit) {
    // A negative mag would turn into a huge unsigned factor, so it must be zero or more. A low
    // part just under standardMaximum can take a mag of up to 1844 before the 64-bit product
    // wraps.
    auto m = static_cast<std::uint64_t>(static_cast<std::int64_t>(mag));
    lowUnit = passengersRandomLow * m;
    highUnit = passengersRandomHigh * m;
    MoneyUnitTranslator::Arrange(lowUnit, highUnit);
}

void TouchMoneyManager::Start() {
    MyAssetData& d = *MyAsset::instance->myAssetData;
    MoneyUnitTranslator::Arrange(d.passengersLow, d.passengersHigh);
}

void TouchMoneyManager::Register(engine::Registry& reg, int index) {
    // The operations are static, so the handlers capture nothing; the declared count of 3 covers
    // the arguments read, a[0] to a[2].
    reg.AddHandler("TouchMoneyManager", index, "ArithmeticOperation", 3, [](const std::vector<engine::Arg>& a) {
        ArithmeticOperation(engine::Registry::Convert<std::uint64_t>(a[0]),
                            engine::Registry::Convert<std::uint64_t>(a[1]), engine::Registry::Convert<bool>(a[2]));
    });
    reg.AddHandler("TouchMoneyManager", index, "AddPassengerLimit", 2, [](const std::vector<engine::Arg>& a) {
        AddPassengerLimit(engine::Registry::Convert<std::uint64_t>(a[0]),
                          engine::Registry::Convert<std::uint64_t>(a[1]));
    });
}
