#pragma once

#include <concepts>
#include <cstdint>

#include "economy/MoneyUnitTranslator.h"

// A big amount held by value: highUnit * 10^16 + lowUnit, with operators over the
// MoneyUnitTranslator operations. A refused addition or subtraction yields the left operand
// unchanged (never zero). There is deliberately no ==: equality is Compare() == 0.
struct LargeVariable {
    std::uint64_t lowUnit = 0;
    std::uint64_t highUnit = 0;

    static const LargeVariable zero;

    constexpr LargeVariable() noexcept = default;
    // Stores both parts as given; no normalisation.
    constexpr LargeVariable(std::uint64_t lowUnit, std::uint64_t highUnit) noexcept
        : lowUnit(lowUnit), highUnit(highUnit) {}

    // MoneyUnitTranslator::Compare of this against other.
    int Compare(const LargeVariable& other) const noexcept {
        return MoneyUnitTranslator::Compare(lowUnit, highUnit, other.lowUnit, other.highUnit);
    }

    friend LargeVariable operator+(LargeVariable a, const LargeVariable& b) noexcept {
        MoneyUnitTranslator::Add(b.lowUnit, b.highUnit, a.lowUnit, a.highUnit);
        return a;
    }
    friend LargeVariable operator-(LargeVariable a, const LargeVariable& b) noexcept {
        MoneyUnitTranslator::Subtract(b.lowUnit, b.highUnit, a.lowUnit, a.highUnit);
        return a;
    }
    // Float and integer Multiply; both may throw OverflowException.
    friend LargeVariable operator*(LargeVariable a, float mul) {
        MoneyUnitTranslator::Multiply(a.lowUnit, a.highUnit, mul);
        return a;
    }
    friend LargeVariable operator*(LargeVariable a, std::uint64_t mul) {
        MoneyUnitTranslator::Multiply(a.lowUnit, a.highUnit, mul);
        return a;
    }
    template <std::unsigned_integral T>
    requires(!std::same_as<T, std::uint64_t> && !std::same_as<T, bool>) friend LargeVariable operator*(LargeVariable a,
                                                                                                       T mul) {
        return a * static_cast<std::uint64_t>(mul);
    }
    // As for Multiply: pick the float or the unsigned form explicitly.
    template <std::signed_integral T>
    friend LargeVariable operator*(LargeVariable a, T mul) = delete;
    friend LargeVariable operator*(LargeVariable a, double mul) = delete;

    LargeVariable& operator+=(const LargeVariable& b) noexcept { return *this = *this + b; }
    LargeVariable& operator-=(const LargeVariable& b) noexcept { return *this = *this - b; }

    friend bool operator<(const LargeVariable& a, const LargeVariable& b) noexcept { return a.Compare(b) < 0; }
    friend bool operator>(const LargeVariable& a, const LargeVariable& b) noexcept { return a.Compare(b) > 0; }
    friend bool operator<=(const LargeVariable& a, const LargeVariable& b) noexcept { return a.Compare(b) <= 0; }
    friend bool operator>=(const LargeVariable& a, const LargeVariable& b) noexcept { return a.Compare(b) >= 0; }
};

inline constexpr LargeVariable LargeVariable::zero{0, 0};
