#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rent/FacilityData.h"

// The designer values of the rent menu, read from data/rent.json. A missing or unusable
// entry keeps its built-in value and is named in the log.
struct RentSettings {
    static constexpr int kKinds = 4;
    static constexpr int kStores = 7;
    static constexpr int kLines = 26;
    // Highest income per second of one facility on one line, and of all places of a kind
    // together: a kind's cumulative income stays a plain amount that never wraps round.
    static constexpr std::uint64_t kMaxLineIncome = 1'000'000'000'000'000'000ULL;   // 10^18
    static constexpr std::uint64_t kMaxKindIncome = 10'000'000'000'000'000'000ULL;  // 10^19
    static constexpr int kMaxLimit = 20;

    std::array<FacilityData, kKinds> facilities;
    // The station-based view of button_Rent.
    std::array<std::uint64_t, kKinds> standardTimeMoneyFacilities{100, 500, 1000, 5000};
    std::array<std::uint64_t, kKinds> incrementTimeMoneyFacilities{10, 50, 100, 500};
    // Tenant applications.
    std::array<std::uint64_t, kStores> price_Store_std{10000, 8000, 7000, 6000, 4000, 3500, 3000};
    std::array<std::uint64_t, kStores> addPrice{1000, 500, 500, 500, 100, 100, 100};
    std::uint64_t price_percentage = 1;
    std::uint64_t costMultiple = 36;

    RentSettings();
    // Reads the file over the built-in values; problems go to `errors` (and change nothing else).
    static RentSettings Load(const std::string& file, std::vector<std::string>* errors = nullptr);
};
