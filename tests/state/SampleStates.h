#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "state/GeneralData.h"
#include "state/LineData.h"

// Game states to save and load in tests and benchmarks.
struct SampleState {
    std::shared_ptr<GeneralData> general;
    std::vector<std::shared_ptr<LineData>> lines;
};

// Lines with arrays of chosen lengths (the real ones come from the lines' scene data).
inline std::vector<std::shared_ptr<LineData>> SampleLines(int count = 26) {
    std::vector<std::shared_ptr<LineData>> lines;
    for (int i = 0; i < count; ++i) {
        auto l = std::make_shared<LineData>();
        const size_t slots = 10 + static_cast<size_t>(i) * 3, sections = 2 + static_cast<size_t>(i % 7);
        l->hasStation = MakeArray<bool>(slots);
        l->connected = MakeArray<bool>(sections);
        l->hasAllStations = MakeArray<bool>(sections);
        l->installed = MakeArray<bool>(sections);
        l->sectionExpanded = MakeArray<bool>(sections);
        lines.push_back(l);
    }
    return lines;
}

// A player deep into the game: every line well built, every counter far from its start value,
// big amounts near their limits, texts in Korean.
inline SampleState LateGameState() {
    SampleState s{std::make_shared<GeneralData>(), SampleLines(26)};
    GeneralData& g = *s.general;
    auto& a = *g.myAssetData;
    a.moneyLow = 9999999999999999ULL;
    a.moneyHigh = UINT64_MAX;
    a.numOfStations = 1234;
    a.passengersLow = 123456789012345ULL;
    a.passengersHigh = 42;
    a.passengersLimitLow = 5000000000000000ULL;
    a.passengersLimitHigh = 77;
    a.timePerEarningLow = 31415926535ULL;
    a.timePerEarningHigh = 1;
    auto& c = *g.companyData;
    c.reputationTotalValue = INT32_MAX;
    c.additionalPercentage = 300;
    c.averageSanitoryCondition = 87;
    c.peaceValue = 95;
    c.valuePoint = INT32_MIN;
    auto& r = *g.rentData;
    for (int i = 0; i < 4; ++i) {
        (*r.numOfFacilities)[i] = 26 * (i + 1);
        (*r.cumulatedFacilityTimeMoney)[i] = UINT64_MAX - static_cast<uint64_t>(i);
    }
    r.totalAccepted = 345;
    r.rentSpaceAmount = 60;
    r.checkEmpty = 3;
    const char* names[] = {"김밥천국", "편의점 GS25", "", nullptr, "카페 ☕"};
    for (int i = 0; i < 5; ++i) {
        (*r.waitingRentTimeMoney)[i] = static_cast<uint64_t>(i + 1) * 1000000007ULL;
        if (names[i]) (*r.waitingRentNames)[i] = names[i];
        (*r.waitingRentTypes)[i] = "음식점";
    }
    g.itemData->cardAmounts = std::vector<int32_t>{5, 4, 3, 2};
    g.itemData->cardPoint = 15000;
    auto& p = *g.playData;
    p.playTimeHour = 812;
    p.isConverted = p.isRevised = true;
    p.notTutorialPlayed = p.notBankTutorialPlayed = false;
    p.patchNoteVersionCode = 30105;
    p.recentConnectedTime = DateTime::Local(639'028'223'999'999'999LL);  // 2025-12-31 23:59:59.9999999
    for (int i = 0; i < 3; ++i) {
        (*g.bankData->savedMoneyNormal)[i] = 1000000000000ULL * static_cast<uint64_t>(i + 1);
        (*g.bankData->isRegisteredNormal)[i] = i != 1;
        (*g.bankData->addedMoneySpecialLow)[i] = 9999999999999999ULL;
    }
    for (int i = 0; i < 11; ++i) (*g.driverData->numOfDrivers)[i] = 100 - i * 9;
    g.settingData->soundVolume = 0.35f;
    g.levelData->level = 99;
    g.levelData->exp = 123456;
    for (size_t i = 0; i < s.lines.size(); ++i) {
        LineData& l = *s.lines[i];
        l.limitTrain = 40 + static_cast<int32_t>(i);
        l.numOfTrain = 38 + static_cast<int32_t>(i);
        l.numOfBase = 5;
        l.numOfBaseEx = 3;
        for (auto* arr : {&l.hasStation, &l.connected, &l.hasAllStations, &l.installed, &l.sectionExpanded})
            (*arr)->assign((*arr)->size(), true);
        l.trainExpandStatus = std::vector<int32_t>{1, 1, 1, static_cast<int32_t>(i % 2)};
    }
    return s;
}
