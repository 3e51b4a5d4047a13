#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "migrations/BalanceReviser.h"

// The test records of the revision's validity test, read by field name.
struct BankRevise {
    uint64_t deposit = 0;
    uint64_t interest = 0;
    bool isRegistered = false;
};
struct NormalRevise {
    uint64_t moneyLowPrior = 0, moneyHighPrior = 0, moneyLowResult = 0, moneyHighResult = 0;
    uint64_t timeMoneyLowResult = 0, timeMoneyHighResult = 0;
    uint64_t passengerLimitLowResult = 0, passengerLimitHighResult = 0;
    uint64_t passengerLowResult = 0, passengerHighResult = 0;
    int reputationResult = 0;
};
struct DriverRevise {
    int numOfDrivers = 0;
};
struct LineSectionRevise {
    int line = 0, sectionFrom = 0, sectionTo = 0;
    bool installed = false, connected = false, expanded = false;
};
struct BalanceValidData {
    std::vector<BankRevise> bankRevise;
    NormalRevise normalRevise;
    std::vector<DriverRevise> driverRevise;
    std::vector<LineSectionRevise> lineSectionRevise;
};

// Loads a prepared state from "Json/ReviseTest/reviseData" into the running game, revises it
// and writes one log line saying which results match. It changes the state it runs on, so it
// lives only in tests, never in the game's scene.
class ValidTester {
public:
    BalanceReviser* balanceReviser = nullptr;
    BalanceValidData data;

    // The log line; "" when the resource is missing or unreadable.
    std::string ExecuteTest();
};
