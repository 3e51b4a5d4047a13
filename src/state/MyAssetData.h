#pragma once
#include <cstdint>
#include <string_view>

// The player's assets: money, passengers, the passenger limit and the base income per second (big
// amounts as low/high pairs), and the number of stations owned.
struct MyAssetData {
    static constexpr std::string_view kClassName = "MyAssetData";

    uint64_t moneyLow = 0;
    uint64_t moneyHigh = 0;
    int32_t numOfStations = 3;
    uint64_t passengersLow = 1;
    uint64_t passengersHigh = 0;
    uint64_t passengersLimitLow = 100;
    uint64_t passengersLimitHigh = 0;
    uint64_t timePerEarningLow = 0;
    uint64_t timePerEarningHigh = 0;

    // The saved members in their stored order; reading, writing and the JSON form all go by it.
    template <class V, class Self>
    static void Visit(V& v, Self& r) {
        v.Field("moneyLow", r.moneyLow);
        v.Field("moneyHigh", r.moneyHigh);
        v.Field("numOfStations", r.numOfStations);
        v.Field("passengersLow", r.passengersLow);
        v.Field("passengersHigh", r.passengersHigh);
        v.Field("passengersLimitLow", r.passengersLimitLow);
        v.Field("passengersLimitHigh", r.passengersLimitHigh);
        v.Field("timePerEarningLow", r.timePerEarningLow);
        v.Field("timePerEarningHigh", r.timePerEarningHigh);
    }
};
