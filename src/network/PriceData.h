#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "economy/LargeVariable.h"
#include "network/Section.h"

// The price model of one line: train, vehicle base, station, ticket, connection, train-expansion
// and screen-door prices with their rewards. Designer data, read-only once made; every controller
// of the line shares one instance.
class PriceData {
public:
    // The designer values in the order of the fields below, handed over whole to build a model.
    struct Values {
        std::array<float, 3> trainPriceFactors{};
        std::uint64_t trainPassenger = 0;
        std::uint64_t trainPassengerAdd = 0;
        float totalTouch = 0;
        std::uint64_t uTotalTouch = 0;
        std::uint64_t basePrice = 0;
        std::uint64_t basePriceEx = 0;
        std::uint64_t basePriceAdd = 0;
        std::uint64_t basePriceExAdd = 0;
        std::uint64_t stationPrice = 0;
        std::vector<Section> sections;
        std::vector<std::uint64_t> expandPrice;
        std::vector<std::uint64_t> connectPrice;
        std::vector<std::uint64_t> connectTimeMoney;
        bool connectTMLargeUnit = false;
        std::uint64_t trainExpandPrice = 0;
        std::uint64_t trainExpandPassenger = 0;
        std::vector<std::uint64_t> screenDoorPrice;
        std::vector<std::int32_t> screenDoorReputation;
        bool isLargeUnit = false;
    };

    PriceData() = default;
    explicit PriceData(Values values);

    const std::array<float, 3>& TrainPriceFactors() const { return v_.trainPriceFactors; }
    std::uint64_t TrainPassenger() const { return v_.trainPassenger; }
    std::uint64_t TrainPassengerAdd() const { return v_.trainPassengerAdd; }
    float TotalTouch() const { return v_.totalTouch; }
    std::uint64_t UTotalTouch() const { return v_.uTotalTouch; }
    std::uint64_t BasePrice() const { return v_.basePrice; }
    std::uint64_t BasePriceEx() const { return v_.basePriceEx; }
    std::uint64_t BasePriceAdd() const { return v_.basePriceAdd; }
    std::uint64_t BasePriceExAdd() const { return v_.basePriceExAdd; }
    std::uint64_t StationPrice() const { return v_.stationPrice; }
    const std::vector<Section>& Sections() const { return v_.sections; }
    const std::vector<std::uint64_t>& ExpandPrice() const { return v_.expandPrice; }
    const std::vector<std::uint64_t>& ConnectPrice() const { return v_.connectPrice; }
    const std::vector<std::uint64_t>& ConnectTimeMoney() const { return v_.connectTimeMoney; }
    bool ConnectTMLargeUnit() const { return v_.connectTMLargeUnit; }
    std::uint64_t TrainExpandPrice() const { return v_.trainExpandPrice; }
    // Spelled as the game has always spelled it.
    std::uint64_t TrainExapndPassenger() const { return v_.trainExpandPassenger; }
    const std::vector<std::uint64_t>& ScreenDoorPrice() const { return v_.screenDoorPrice; }
    const std::vector<std::int32_t>& ScreenDoorReputation() const { return v_.screenDoorReputation; }
    bool IsLargeUnit() const { return v_.isLargeUnit; }

    // Passengers the train taking the line from numOfTrain to numOfTrain + 1 trains brings
    // (64-bit wrapping arithmetic).
    std::uint64_t GetTrainPassenger(int numOfTrain) const;
    // Price of the next vehicle base or base expansion, given how many are already bought; plain
    // or in units of 10^16 according to IsLargeUnit.
    std::uint64_t GetVehicleBasePrice(int numOfBase) const;
    std::uint64_t GetVehicleBaseExPrice(int numOfBaseEx) const;
    // Price of the next train while numOfTrain trains run, in single precision. A plain-base
    // price stays whole in the low part (it is not normalised).
    void GetTrainPrice(int numOfTrain, LargeVariable& price) const;
    LargeVariable GetTrainPrice(int numOfTrain) const;

    // A table price (station, ticket, connection, screen doors, bases, train expansion) as a big
    // amount: the high part when IsLargeUnit, else a plain amount (carried into the high part
    // from 10^16 up).
    LargeVariable TableAmount(std::uint64_t value) const;
    // A connection's income per second as a big amount, by ConnectTMLargeUnit.
    LargeVariable ConnectIncomeAmount(std::uint64_t value) const;

    // Float to unsigned 64-bit as prices convert: toward zero; a negative value goes through the
    // signed conversion and is reinterpreted; NaN gives 0 and anything from 2^64 up the largest
    // value, so an overflowing price can never be paid.
    static std::uint64_t FloatToUnsigned(float value);

private:
    Values v_;
};
