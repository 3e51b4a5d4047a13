#include "economy/MyAsset.h"

#include "economy/AssetInfoUpdater.h"
#include "economy/MoneyUnitTranslator.h"
#include "platform/Registry.h"

namespace {
// Anything this large came from a subtraction that wrapped below zero.
constexpr std::uint64_t kMoneyPartLimit = 17'000'000'000'000'000'000ULL;
}  // namespace

MyAsset::MyAsset() { instance = this; }

MyAsset::~MyAsset() {
    if (instance == this) instance = nullptr;
}

void MyAsset::RefreshMoney() {
    if (assetInfoUpdater) assetInfoUpdater->UpdateMoneyText();
}
void MyAsset::RefreshPassengers() {
    if (assetInfoUpdater) assetInfoUpdater->UpdatePassengerText();
}
void MyAsset::RefreshTimeMoney() {
    if (assetInfoUpdater) assetInfoUpdater->UpdateTimeMoneyText();
}

void MyAsset::MoneyLow(std::uint64_t value) {
    if (value < kMoneyPartLimit) myAssetData->moneyLow = value;
    RefreshMoney();
}

void MyAsset::MoneyHigh(std::uint64_t value) {
    if (value < kMoneyPartLimit) myAssetData->moneyHigh = value;
    RefreshMoney();
}

void MyAsset::Money(const LargeVariable& value) {
    MoneyLow(value.lowUnit);
    MoneyHigh(value.highUnit);
}

void MyAsset::NumOfStations(int value) { myAssetData->numOfStations = value <= 3 ? 3 : value; }

void MyAsset::TimePerEarningLow(std::uint64_t value) {
    myAssetData->timePerEarningLow = value;
    RefreshTimeMoney();
}

void MyAsset::TimePerEarningHigh(std::uint64_t value) {
    myAssetData->timePerEarningHigh = value;
    RefreshTimeMoney();
}

void MyAsset::TimePerEarning(const LargeVariable& value) {
    myAssetData->timePerEarningLow = value.lowUnit;
    myAssetData->timePerEarningHigh = value.highUnit;
    RefreshTimeMoney();
}

void MyAsset::PassengersLow(std::uint64_t value) {
    myAssetData->passengersLow = value == 0 ? 1 : value;
    RefreshPassengers();
}

void MyAsset::PassengersHigh(std::uint64_t value) {
    myAssetData->passengersHigh = value;
    RefreshPassengers();
}

void MyAsset::PassengersLimitLow(std::uint64_t value) {
    myAssetData->passengersLimitLow = value <= 100 ? 100 : value;
    RefreshPassengers();
}

void MyAsset::PassengersLimitHigh(std::uint64_t value) {
    myAssetData->passengersLimitHigh = value;
    RefreshPassengers();
}

bool MyAsset::TimeEarningOperator(std::uint64_t firstUnit, std::uint64_t secondUnit, bool plus) {
    std::uint64_t low = myAssetData->timePerEarningLow;
    std::uint64_t high = myAssetData->timePerEarningHigh;
    bool done = plus ? MoneyUnitTranslator::Add(firstUnit, secondUnit, low, high)
                     : MoneyUnitTranslator::Subtract(firstUnit, secondUnit, low, high);
    TimePerEarningLow(low);
    TimePerEarningHigh(high);
    return done;
}

void MyAsset::SetTimeEarning(std::uint64_t lowUnit, std::uint64_t highUnit) {
    MoneyUnitTranslator::Arrange(lowUnit, highUnit);
    TimePerEarningLow(lowUnit);
    TimePerEarningHigh(highUnit);
}

void MyAsset::GetTotalRevenue(std::uint64_t& lowUnit, std::uint64_t& highUnit) const {
    std::uint64_t low = myAssetData->timePerEarningLow;
    std::uint64_t high = myAssetData->timePerEarningHigh;
    MoneyUnitTranslator::Multiply(low, high, 0.15f);
    lowUnit = low + myAssetData->passengersLow;
    highUnit = high + myAssetData->passengersHigh;
}

void MyAsset::Register(engine::Registry& reg, int index) {
    METRO_METHOD(reg, "MyAsset", index, SetTimeEarning);
    // Property writes as handlers, so scripts and the test panel can set them.
    auto property = [&reg, index, this](const char* name, void (MyAsset::*write)(std::uint64_t)) {
        reg.AddHandler("MyAsset", index, name, 1, [this, write](const std::vector<engine::Arg>& a) {
            (this->*write)(engine::Registry::Convert<std::uint64_t>(a[0]));
        });
    };
    property("MoneyLow", &MyAsset::MoneyLow);
    property("MoneyHigh", &MyAsset::MoneyHigh);
    property("PassengersLow", &MyAsset::PassengersLow);
    property("PassengersHigh", &MyAsset::PassengersHigh);
    property("PassengersLimitLow", &MyAsset::PassengersLimitLow);
    property("PassengersLimitHigh", &MyAsset::PassengersLimitHigh);
    reg.AddHandler("MyAsset", index, "TimeEarningOperator", 3, [this](const std::vector<engine::Arg>& a) {
        TimeEarningOperator(engine::Registry::Convert<std::uint64_t>(a[0]),
                            engine::Registry::Convert<std::uint64_t>(a[1]), engine::Registry::Convert<bool>(a[2]));
    });
}
