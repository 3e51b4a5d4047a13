#pragma once
#include <cstdint>

#include "economy/LargeVariable.h"
#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"

namespace engine {
class Registry;
}

// The only way money changes: additions, guarded subtractions, percentages and the
// affordability test, all on the money of MyAsset.
class AssetMoneyCalculator : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    METRO_CLASS_VALUE(AssetMoneyCalculator, AssetMoneyCalculator*, instance, nullptr);
    // The split between low and high parts, read by the rent prices.
    static constexpr std::uint64_t standard_maximum = 10'000'000'000'000'000ULL;

    AssetMoneyCalculator();
    ~AssetMoneyCalculator() override;

    // Adds (plus) or subtracts the amount; false when refused (a subtraction larger than the
    // money, or a low addend of 1e19 or more). The money is written back in either case.
    bool ArithmeticOperation(std::uint64_t lowUnit, std::uint64_t HighUnit, bool plus);
    bool ArithmeticOperation(const LargeVariable& variable, bool plus);
    // Subtracts, but never below zero: a larger amount leaves no money at all.
    void ForceSubtract(std::uint64_t firstUnit, std::uint64_t secondUnit);
    // The money becomes `percentage` per cent of itself.
    void PercentOperation(std::uint64_t percentage);
    // The money is multiplied by `percentage` (a factor, not per cent).
    void PercentOperation(float percentage);
    bool CheckPuchasable(std::uint64_t priceLow, std::uint64_t priceHigh) const;
};
