#include "network/PriceData.h"

#include <cmath>
#include <limits>
#include <utility>

#include "economy/MoneyUnitTranslator.h"

namespace {

// Holds a result in a single-precision variable, so that every step is rounded to float on its
// own: no fused multiply-add and no wider intermediate, whatever the compiler and target.
float F32(float v) {
    volatile float r = v;
    return r;
}

// The int argument widened the way the game always has: sign-extended, then taken modulo 2^64.
std::uint64_t Wide(int n) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(n)); }

// n + k in 32-bit wrapping arithmetic, as the game's int sums behave.
int WrapAdd(int n, int k) { return static_cast<int>(static_cast<std::uint32_t>(n) + static_cast<std::uint32_t>(k)); }

}  // namespace

PriceData::PriceData(Values v) : v_(std::move(v)) {}

std::uint64_t PriceData::GetTrainPassenger(int numOfTrain) const {
    return v_.trainPassenger + Wide(numOfTrain) * v_.trainPassengerAdd;
}

std::uint64_t PriceData::GetVehicleBasePrice(int numOfBase) const {
    return v_.basePrice + Wide(numOfBase) * v_.basePriceAdd;
}

std::uint64_t PriceData::GetVehicleBaseExPrice(int numOfBaseEx) const {
    return v_.basePriceEx + Wide(numOfBaseEx) * v_.basePriceExAdd;
}

std::uint64_t PriceData::FloatToUnsigned(float value) {
    constexpr float kTwo64 = 18446744073709551616.0f;
    constexpr float kTwo63 = 9223372036854775808.0f;
    if (std::isnan(value)) return 0;
    if (value >= kTwo64) return std::numeric_limits<std::uint64_t>::max();
    if (value >= 0) return static_cast<std::uint64_t>(value);
    if (value <= -kTwo63) return static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::min());
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
}

void PriceData::GetTrainPrice(int numOfTrain, LargeVariable& price) const {
    const float a = v_.trainPriceFactors[0];
    const float b = v_.trainPriceFactors[1];
    const float c = v_.trainPriceFactors[2];
    const float t = F32(static_cast<float>(WrapAdd(numOfTrain, 1)));
    // m = b*t + a*t*t + c, left to right.
    const float m = F32(F32(F32(b * t) + F32(F32(a * t) * t)) + c);

    // Passengers the running trains already bring: the series trainPassenger, +add, ...
    const std::uint64_t sum =
        MoneyUnitTranslator::GetSumOfIncreasing(Wide(numOfTrain), v_.trainPassenger, v_.trainPassengerAdd);

    if (v_.uTotalTouch != 0) {
        const float base = F32(static_cast<float>(v_.uTotalTouch + sum));
        price.lowUnit = FloatToUnsigned(F32(base * m));
        price.highUnit = 0;
        return;
    }

    const float unit = F32(static_cast<float>(MoneyUnitTranslator::criteria));
    const float p = F32(static_cast<float>(v_.trainPassenger));
    const float d = F32(static_cast<float>(v_.trainPassengerAdd));
    const float n = F32(static_cast<float>(numOfTrain));
    const float nm1 = F32(static_cast<float>(WrapAdd(numOfTrain, -1)));
    // Y = (totalTouch + (2P/F + (n-1)D/F) * n * 0.5) * m
    const float perTrain = F32(F32(F32(2.0f * p) / unit) + F32(F32(nm1 * d) / unit));
    const float y = F32(F32(v_.totalTouch + F32(F32(perTrain * n) * 0.5f)) * m);
    const std::uint64_t high = FloatToUnsigned(y);
    const float fraction = F32(y - F32(static_cast<float>(high)));
    price.highUnit = high;
    price.lowUnit = FloatToUnsigned(F32(fraction * unit));
}

LargeVariable PriceData::GetTrainPrice(int numOfTrain) const {
    LargeVariable price;
    GetTrainPrice(numOfTrain, price);
    return price;
}

namespace {
// A plain value of 10^16 or more carries into the high part, so comparisons and texts see the
// whole amount (a low part past 10^16 would compare below a smaller amount with a high part).
LargeVariable Plain(std::uint64_t value) {
    return LargeVariable(value % MoneyUnitTranslator::criteria, value / MoneyUnitTranslator::criteria);
}
}  // namespace

LargeVariable PriceData::TableAmount(std::uint64_t value) const {
    return v_.isLargeUnit ? LargeVariable(0, value) : Plain(value);
}

LargeVariable PriceData::ConnectIncomeAmount(std::uint64_t value) const {
    return v_.connectTMLargeUnit ? LargeVariable(0, value) : Plain(value);
}
