#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One kind of rental facility: its places per line, the income of the first facility and of
// each further one on every line, and the price the price rule last wrote.
struct FacilityData {
    std::string name;
    int limit = 1;
    std::uint64_t priceLow = 0;
    std::uint64_t priceHigh = 0;
    std::vector<std::uint64_t> standardTimeMoney = std::vector<std::uint64_t>(26, 0);
    std::vector<std::uint64_t> incrementTimeMoney = std::vector<std::uint64_t>(26, 0);
    bool isTMLargeUnit = false;
};
