#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/MyAsset.h"
#include "network/ExpandPurchase.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PriceData.h"
#include "network/PurchaseStation.h"
#include "network/PurchaseTrainManager.h"
#include "support/GameFixture.h"

// The whole game with short ways to the lines, the money and what the player was told.
class NetworkFixture : public GameFixture {
protected:
    LineCollection* L(Line line) { return LineManager::instance->Collection(line); }
    LineData& D(Line line) { return *L(line)->lineData; }
    const PriceData& P(Line line) { return *L(line)->priceData; }
    PurchaseTrainManager* Trains(Line line) { return L(line)->purchaseTrain; }
    PurchaseStation* Stations(Line line) { return L(line)->purchaseStation; }
    ExpandPurchase* Tickets(Line line) { return L(line)->expandPurchase; }

    void SetMoney(std::uint64_t low, std::uint64_t high = 0) { MyAsset::instance->Money(LargeVariable(low, high)); }
    LargeVariable Money() { return MyAsset::instance->Money(); }
    void SetPassengers(std::uint64_t passengers, std::uint64_t limit) {
        MyAsset::instance->myAssetData->passengersLow = passengers;
        MyAsset::instance->myAssetData->passengersHigh = 0;
        MyAsset::instance->myAssetData->passengersLimitLow = limit;
        MyAsset::instance->myAssetData->passengersLimitHigh = 0;
    }
    void OpenSections(Line line, std::initializer_list<int> sections) {
        for (int s : sections) LineCollection::Set(D(line).sectionExpanded, s, true);
    }
    // Everything a line owns or runs set back to nothing (the start defaults included).
    void ClearLine(Line line) {
        LineData& d = D(line);
        d.numOfTrain = d.numOfBase = d.numOfBaseEx = 0;
        d.limitTrain = line == Line::Line1 ? 10 : 0;
        for (auto* a : {&d.hasStation, &d.sectionExpanded, &d.hasAllStations, &d.connected, &d.installed})
            if (*a) std::fill((*a)->begin(), (*a)->end(), false);
        d.trainExpandStatus = MakeArray<int32_t>(4);
    }
    // Toasts shown since the mark, leaving out the salary notice of the driver clock.
    std::vector<std::string> ToastsSince(size_t mark) {
        std::vector<std::string> out;
        auto all = Toasts();
        for (size_t i = mark; i < all.size(); ++i)
            if (all[i].find("월급") == std::string::npos) out.push_back(all[i]);
        return out;
    }
    size_t Mark() { return Toasts().size(); }
    engine::GameObject& Root() { return engine::Engine::Get().root(); }
};
