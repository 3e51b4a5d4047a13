#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The bank's designer values, read from data/bank.json. A missing or unusable entry keeps its
// built-in value and is named in the log.
struct BankSettings {
    // Normal products A, B, C: interest per second as a fraction of the deposit, and the most
    // one account may hold.
    std::array<float, 3> rate{0.001f, 0.0006f, 0.0005f};
    std::array<std::uint64_t, 3> limitDeposit{100'000'000ULL, 100'000'000'000ULL, 100'000'000'000'000ULL};
    // Special products: per cent of the deposit credited each minute, contract length in
    // seconds, and the most one account may hold in units of 10^16.
    std::array<float, 3> specialRate{6.0f, 3.6f, 3.0f};
    std::array<int, 3> standardContractTimes{600, 1200, 1800};
    std::array<std::uint64_t, 3> specialLimitDeposit{100ULL, 10'000ULL, 1'000'000ULL};

    // Reads the file over the defaults; problems go to `errors` (and that entry stays as it was).
    static BankSettings Load(const std::string& file, std::vector<std::string>* errors = nullptr);
    // The same from a text already read.
    static BankSettings Parse(const std::string& text, std::vector<std::string>* errors = nullptr);
};
