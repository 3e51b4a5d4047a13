#pragma once
#include <cstdint>

#include "economy/IncomeSource.h"
#include "platform/ClassStatics.h"

struct LargeVariable;

// Where the payers of the game report what they paid, for the statistics: they sit above the
// payers and set these while they live. Unset, a report goes nowhere.
struct IncomeReport {
    using CreditFn = void (*)(IncomeSource source, const LargeVariable& amount);
    using TimeIncomeFn = void (*)(const LargeVariable& paid, std::uint64_t cardFactor);
    using AwayFn = void (*)(std::int64_t seconds, const LargeVariable& paid);
    using RentIncomeFn = void (*)(const LargeVariable& added);
    METRO_CLASS_VALUE(IncomeReport, CreditFn, credit, nullptr);
    METRO_CLASS_VALUE(IncomeReport, TimeIncomeFn, timeIncome, nullptr);
    METRO_CLASS_VALUE(IncomeReport, AwayFn, away, nullptr);
    METRO_CLASS_VALUE(IncomeReport, RentIncomeFn, rentIncome, nullptr);

    static void Credit(IncomeSource source, const LargeVariable& amount) {
        if (credit) credit(source, amount);
    }
    // A time-income payment, split over its sources.
    static void TimeIncome(const LargeVariable& paid, std::uint64_t cardFactor) {
        if (timeIncome) timeIncome(paid, cardFactor);
    }
    // The revenue paid for a time the game was closed.
    static void Away(std::int64_t seconds, const LargeVariable& paid) {
        if (away) away(seconds, paid);
    }
    // The rent's base income grew by `added`.
    static void RentIncome(const LargeVariable& added) {
        if (rentIncome) rentIncome(added);
    }
};
