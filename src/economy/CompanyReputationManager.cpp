#include "economy/CompanyReputationManager.h"

#include <cmath>

#include "economy/AssetInfoUpdater.h"
#include "economy/LargeVariable.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "economy/TimeMoneyManager.h"
#include "economy/TouchEarning.h"
#include "economy/TouchMoneyManager.h"
#include "platform/Engine.h"
#include "platform/NumberFormat.h"
#include "platform/OverflowException.h"
#include "platform/Registry.h"
#include "ui/UpdateDisplay.h"

namespace {
bool BelowTenPassengers(const MyAssetData& d) { return d.passengersHigh == 0 && d.passengersLow < 10; }
}  // namespace

CompanyReputationManager::CompanyReputationManager() { instance = this; }

CompanyReputationManager::~CompanyReputationManager() {
    if (instance == this) instance = nullptr;
}

void CompanyReputationManager::ReputationValue(int value) {
    companyData->reputationTotalValue = value;
    UpdateText();
}

void CompanyReputationManager::Start() {
    UpdateText();
    if (reputationConditionUpdateDisplay)
        reputationConditionUpdateDisplay->onEnableUpdate.push_back([this] { UpdateText(); });
}

void CompanyReputationManager::RenewReputation() { UpdateText(); }

void CompanyReputationManager::CalculateReputation() {
    float p = static_cast<float>(companyData->reputationTotalValue) / static_cast<float>(reputationInterval) *
              static_cast<float>(revenueMagnificationInterval);
    int percentage;
    if (p >= 200.0f) {
        percentage = 300;
    } else if (p < 0.0f) {
        // Only a damaged record holds a negative total; it must not turn income negative.
        engine::Debug::Log("negative reputation total " + std::to_string(companyData->reputationTotalValue) +
                           " counts as 0");
        percentage = 100;
    } else {
        percentage = static_cast<int>(p) + 100;
    }
    bool changed = companyData->additionalPercentage != percentage;
    companyData->additionalPercentage = percentage;
    // The percentage multiplies the income per second: keep its text in step.
    if (changed && AssetInfoUpdater::instance) AssetInfoUpdater::instance->UpdateTimeMoneyText();
    RenewPassengerBase();
}

void CompanyReputationManager::RenewPassengerBase() {
    const MyAssetData& d = *MyAsset::instance->myAssetData;
    if (!BelowTenPassengers(d)) {
        std::uint64_t low = 0, high = 0;
        try {
            TouchMoneyManager::PercentCalculation(static_cast<std::uint64_t>(companyData->additionalPercentage),
                                                  d.passengersLow, d.passengersHigh, low, high);
            TouchMoneyManager::PassengersBaseLow = low;
            TouchMoneyManager::PassengersBaseHigh = high;
        } catch (const OverflowException& e) {
            engine::Debug::Log(std::string("touch base kept: ") + e.what());
        }
    }
    RenewPassengerRandom();
}

void CompanyReputationManager::RenewPassengerRandom() {
    const MyAssetData& d = *MyAsset::instance->myAssetData;
    if (BelowTenPassengers(d)) {
        TouchMoneyManager::PassengersRandomLow(d.passengersLow);
        RenewPassengerMoney();
        return;
    }
    std::uint64_t low = 0, high = 0;
    try {
        TouchMoneyManager::PercentCalculation(TouchEarning::passengerRandomFactor, TouchMoneyManager::PassengersBaseLow,
                                              TouchMoneyManager::PassengersBaseHigh, low, high);
        TouchMoneyManager::PassengersRandomLow(low);
        TouchMoneyManager::PassengersRandomHigh(high);
    } catch (const OverflowException& e) {
        engine::Debug::Log(std::string("randomised touch base kept: ") + e.what());
    }
    RenewPassengerMoney();
}

void CompanyReputationManager::RenewPassengerMoney() {
    TouchMoneyManager::TouchMoneyLow(TouchMoneyManager::PassengersRandomLow());
    TouchMoneyManager::TouchMoneyHigh(TouchMoneyManager::PassengersRandomHigh());
}

void CompanyReputationManager::UpdateText() {
    CalculateReputation();

    MyAsset& asset = *MyAsset::instance;
    LargeVariable touchIncrease =
        LargeVariable(TouchMoneyManager::PassengersBaseLow, TouchMoneyManager::PassengersBaseHigh) -
        LargeVariable(asset.PassengersLow(), asset.PassengersHigh());
    LargeVariable timeIncrease;
    if (timeMoneyManager) {
        try {
            timeIncrease = timeMoneyManager->mediumTimeMoney() - asset.TimePerEarning();
        } catch (const OverflowException&) {
            timeIncrease = LargeVariable::zero;
        }
    }
    PlayManager::ArrangeUnit(timeIncrease.lowUnit, timeIncrease.highUnit, low1_, high1_, true);
    PlayManager::ArrangeUnit(touchIncrease.lowUnit, touchIncrease.highUnit, low2_, high2_, true);

    if (Additional_Touch) {
        std::string& t = Additional_Touch->text;
        t.assign("수익 증가율: +");
        t += std::to_string(companyData->additionalPercentage - 100);
        t += "%\n";
        NumberFormat::AppendFormat(t, "시간형 수익 증가량: +{0}{1}$\n터치형 수익 증가량: +{2}{3}$", high1_, low1_,
                                   high2_, low2_);
    }
    if (Total_Reputation) {
        Total_Reputation->text.clear();
        NumberFormat::AppendValue(Total_Reputation->text, companyData->reputationTotalValue, "#,##0");
        Total_Reputation->text += 'P';
    }
}

void CompanyReputationManager::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "CompanyReputationManager", index, Additional_Touch);
    METRO_FIELD(reg, "CompanyReputationManager", index, Total_Reputation);
    METRO_FIELD(reg, "CompanyReputationManager", index, reputationConditionUpdateDisplay);
    METRO_METHOD(reg, "CompanyReputationManager", index, UpdateText);
    METRO_METHOD(reg, "CompanyReputationManager", index, RenewReputation);
    METRO_METHOD(reg, "CompanyReputationManager", index, RenewPassengerBase);
    reg.AddHandler("CompanyReputationManager", index, "ReputationValue", 1, [this](const std::vector<engine::Arg>& a) {
        ReputationValue(engine::Registry::Convert<int>(a[0]));
    });
}
