#pragma once
#include <cstdint>
#include <memory>

#include "economy/LargeVariable.h"
#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"
#include "state/MyAssetData.h"

namespace engine {
class Registry;
}

class AssetInfoUpdater;

// Holds the player's assets (money, passengers, limit, base income per second, stations)
// and guards every write of them; each write refreshes its main-screen text.
class MyAsset : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    METRO_CLASS_VALUE(MyAsset, MyAsset*, instance, nullptr);

    MyAsset();
    ~MyAsset() override;

    // The live record; a load replaces it whole.
    std::shared_ptr<MyAssetData> myAssetData = std::make_shared<MyAssetData>();
    AssetInfoUpdater* assetInfoUpdater = nullptr;

    // A part of 1.7e19 or more (a wrapped value) is dropped; the text is refreshed either way.
    std::uint64_t MoneyLow() const { return myAssetData->moneyLow; }
    void MoneyLow(std::uint64_t value);
    std::uint64_t MoneyHigh() const { return myAssetData->moneyHigh; }
    void MoneyHigh(std::uint64_t value);
    LargeVariable Money() const { return {myAssetData->moneyLow, myAssetData->moneyHigh}; }
    void Money(const LargeVariable& value);

    // Never fewer than 3.
    int NumOfStations() const { return myAssetData->numOfStations; }
    void NumOfStations(int value);

    std::uint64_t TimePerEarningLow() const { return myAssetData->timePerEarningLow; }
    void TimePerEarningLow(std::uint64_t value);
    std::uint64_t TimePerEarningHigh() const { return myAssetData->timePerEarningHigh; }
    void TimePerEarningHigh(std::uint64_t value);
    LargeVariable TimePerEarning() const { return {myAssetData->timePerEarningLow, myAssetData->timePerEarningHigh}; }
    void TimePerEarning(const LargeVariable& value);

    // A low part of 0 is stored as 1.
    std::uint64_t PassengersLow() const { return myAssetData->passengersLow; }
    void PassengersLow(std::uint64_t value);
    std::uint64_t PassengersHigh() const { return myAssetData->passengersHigh; }
    void PassengersHigh(std::uint64_t value);
    // A low part of 100 or less is stored as 100.
    std::uint64_t PassengersLimitLow() const { return myAssetData->passengersLimitLow; }
    void PassengersLimitLow(std::uint64_t value);
    std::uint64_t PassengersLimitHigh() const { return myAssetData->passengersLimitHigh; }
    void PassengersLimitHigh(std::uint64_t value);

    // Adds to or subtracts from the base income per second; false (unchanged) when refused.
    bool TimeEarningOperator(std::uint64_t firstUnit, std::uint64_t secondUnit, bool plus);
    void SetTimeEarning(std::uint64_t lowUnit, std::uint64_t highUnit);
    // 15 % of the income per second plus the passengers, part by part and not normalised:
    // the price base of the condition campaigns.
    void GetTotalRevenue(std::uint64_t& lowUnit, std::uint64_t& highUnit) const;

private:
    void RefreshMoney();
    void RefreshPassengers();
    void RefreshTimeMoney();
};
