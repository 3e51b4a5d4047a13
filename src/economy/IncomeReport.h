#pragma once
#include <cstdint>

#include "economy/IncomeSource.h"

class LargeVariable;

// Where the payers of the game report what they paid, for the statistics: they sit above the
// payers and set these while they live. Unset, a report goes nowhere.
struct IncomeReport {
    static inline void (*credit)(IncomeSource source, const LargeVariable& amount) = nullptr;
    static inline void (*timeIncome)(const LargeVariable& paid, std::uint64_t cardFactor) = nullptr;
    static inline void (*away)(std::int64_t seconds, const LargeVariable& paid) = nullptr;
    static inline void (*rentIncome)(const LargeVariable& added) = nullptr;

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
