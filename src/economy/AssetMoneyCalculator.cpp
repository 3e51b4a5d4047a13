#include "economy/AssetMoneyCalculator.h"

#include "economy/MoneyUnitTranslator.h"
#include "economy/MyAsset.h"
#include "platform/Registry.h"

AssetMoneyCalculator::AssetMoneyCalculator() { instance = this; }

AssetMoneyCalculator::~AssetMoneyCalculator() {
    if (instance == this) instance = nullptr;
}

bool AssetMoneyCalculator::ArithmeticOperation(std::uint64_t lowUnit, std::uint64_t HighUnit, bool plus) {
    MyAsset& asset = *MyAsset::instance;
    std::uint64_t low = asset.MoneyLow();
    std::uint64_t high = asset.MoneyHigh();
    bool done = plus ? MoneyUnitTranslator::Add(lowUnit, HighUnit, low, high)
                     : MoneyUnitTranslator::Subtract(lowUnit, HighUnit, low, high);
    asset.MoneyLow(low);
    asset.MoneyHigh(high);
    return done;
}

bool AssetMoneyCalculator::ArithmeticOperation(const LargeVariable& variable, bool plus) {
    return ArithmeticOperation(variable.lowUnit, variable.highUnit, plus);
}

void AssetMoneyCalculator::ForceSubtract(std::uint64_t firstUnit, std::uint64_t secondUnit) {
    MyAsset& asset = *MyAsset::instance;
    std::uint64_t low = asset.MoneyLow();
    std::uint64_t high = asset.MoneyHigh();
    if (!MoneyUnitTranslator::Subtract(firstUnit, secondUnit, low, high)) {
        low = 0;
        high = 0;
    }
    asset.MoneyLow(low);
    asset.MoneyHigh(high);
}

void AssetMoneyCalculator::PercentOperation(std::uint64_t percentage) {
    MyAsset& asset = *MyAsset::instance;
    std::uint64_t low = asset.MoneyLow();
    std::uint64_t high = asset.MoneyHigh();
    MoneyUnitTranslator::CalculatePercent(low, high, percentage);
    asset.MoneyLow(low);
    asset.MoneyHigh(high);
}

void AssetMoneyCalculator::PercentOperation(float percentage) {
    MyAsset& asset = *MyAsset::instance;
    std::uint64_t low = asset.MoneyLow();
    std::uint64_t high = asset.MoneyHigh();
    MoneyUnitTranslator::Multiply(low, high, percentage);
    asset.MoneyLow(low);
    asset.MoneyHigh(high);
}

bool AssetMoneyCalculator::CheckPuchasable(std::uint64_t priceLow, std::uint64_t priceHigh) const {
    const MyAsset& asset = *MyAsset::instance;
    return MoneyUnitTranslator::Compare(asset.MoneyLow(), asset.MoneyHigh(), priceLow, priceHigh) >= 0;
}

void AssetMoneyCalculator::Register(engine::Registry& reg, int index) {
    METRO_METHOD(reg, "AssetMoneyCalculator", index, ForceSubtract);
    reg.AddHandler("AssetMoneyCalculator", index, "ArithmeticOperation", 3, [this](const std::vector<engine::Arg>& a) {
        ArithmeticOperation(engine::Registry::Convert<std::uint64_t>(a[0]),
                            engine::Registry::Convert<std::uint64_t>(a[1]), engine::Registry::Convert<bool>(a[2]));
    });
}
