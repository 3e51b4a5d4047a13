#pragma once

#include <concepts>
#include <cstdint>

// The one arithmetic module for big amounts: a pair (low, high) of unsigned 64-bit parts worth
// high * 10^16 + low. Money, passengers, limits, incomes and prices all pass through here; the
// pair is passed low first and, where it changes, by reference.
class MoneyUnitTranslator {
public:
    static constexpr std::uint64_t criteria = 10'000'000'000'000'000ULL;  // 10^16, the split point
    static constexpr std::uint64_t max = 10'000'000'000'000'000'000ULL;   // 10^19, largest low addend (exclusive)

    // Brings low below 10^16 by carrying into high; the value is unchanged.
    static void Arrange(std::uint64_t& lowUnit, std::uint64_t& highUnit) noexcept {
        if (lowUnit >= criteria) {
            std::uint64_t q = lowUnit / criteria;
            highUnit += q;
            lowUnit -= q * criteria;
        }
    }

    // Adds (lowAdd, highAdd). Refuses (false, nothing changed) a low addend of 10^19 or more.
    static bool Add(std::uint64_t lowAdd, std::uint64_t highAdd, std::uint64_t& lowUnit,
                    std::uint64_t& highUnit) noexcept {
        if (lowAdd >= max) return false;
        std::uint64_t s = lowUnit + lowAdd;
        if (s >= max) {
            // Carry only the addend's whole units: the stored low part stays above 10^16.
            std::uint64_t q = lowAdd / criteria;
            highUnit += highAdd + q;
            lowUnit += lowAdd - q * criteria;
            return true;
        }
        lowUnit = s;
        highUnit += highAdd;
        if (lowUnit >= criteria) {
            std::uint64_t q = lowUnit / criteria;
            highUnit += q;
            lowUnit -= q * criteria;
        }
        return true;
    }

    // Subtracts (lowSubt, highSubt). Refuses (false, nothing changed) when it would go below zero.
    static bool Subtract(std::uint64_t lowSubt, std::uint64_t highSubt, std::uint64_t& lowUnit,
                         std::uint64_t& highUnit) noexcept {
        if (highUnit < highSubt) return false;
        std::uint64_t d = highUnit - highSubt;
        std::uint64_t q = lowSubt / criteria;
        std::uint64_t r = lowSubt - q * criteria;
        std::uint64_t borrow = q + (lowUnit < r ? 1 : 0);
        if (d < borrow) return false;
        lowUnit = lowUnit - lowSubt + borrow * criteria;  // wraps modulo 2^64 to the right value
        highUnit = d - borrow;
        return true;
    }

    // 0 when equal, 1 when the first amount is larger, -1 when it is smaller. Pairs need not be
    // normalised.
    static int Compare(std::uint64_t lowUnit, std::uint64_t highUnit, std::uint64_t lowCompare,
                       std::uint64_t highCompare) noexcept {
        Arrange(lowCompare, highCompare);
        Arrange(lowUnit, highUnit);
        if (highUnit == highCompare && lowUnit == lowCompare) return 0;
        if (highCompare < highUnit) return 1;
        if (highUnit != highCompare) return -1;
        return lowCompare < lowUnit ? 1 : -1;
    }

    // The pair becomes amount * multiple with the fraction dropped, normalised, computed in
    // 96-bit decimal arithmetic. The float is first taken at 7 significant digits (1.1f is exactly
    // 1.1). Throw OverflowException when the product's whole part in units of 10^16 reaches 2^64,
    // or for a negative product of 1 or less; the pair is then left as it was.
    static void Multiply(std::uint64_t& lowUnit, std::uint64_t& highUnit, std::uint64_t multiple);
    static void Multiply(std::uint64_t& lowUnit, std::uint64_t& highUnit, float multiple);

    // Narrower unsigned multipliers are the integer form.
    template <std::unsigned_integral T>
    requires(!std::same_as<T, std::uint64_t> &&
             !std::same_as<T, bool>) static void Multiply(std::uint64_t& lowUnit, std::uint64_t& highUnit, T multiple) {
        Multiply(lowUnit, highUnit, static_cast<std::uint64_t>(multiple));
    }
    // Signed integers and doubles would silently pick a precision: say which form is meant.
    template <std::signed_integral T>
    static void Multiply(std::uint64_t& lowUnit, std::uint64_t& highUnit, T multiple) = delete;
    static void Multiply(std::uint64_t& lowUnit, std::uint64_t& highUnit, double multiple) = delete;

    // The pair becomes `percentage` per cent of itself (float Multiply by percentage / 100 in
    // single precision, so 5 per cent is exactly 0.05).
    static void CalculatePercent(std::uint64_t& lowUnit, std::uint64_t& highUnit, std::uint64_t percentage);

    // Sum of `amount` terms starting at `initialTerm` and growing by `commonDifference`, modulo 2^64.
    static std::uint64_t GetSumOfIncreasing(std::uint64_t amount, std::uint64_t initialTerm,
                                            std::uint64_t commonDifference) noexcept {
        return (amount * ((amount - 1) * commonDifference + 2 * initialTerm)) >> 1;
    }

    // True when the product of the two is estimated to have at most 16 digits (the estimate
    // can be one digit short).
    static bool CheckComputable(std::uint64_t multiple1, std::uint64_t multiple2) noexcept;

private:
    // 10^n modulo 2^64; 1 for n <= 0.
    static std::uint64_t Power10(std::int32_t n) noexcept;
};
