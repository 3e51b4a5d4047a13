#include "economy/AssetInfoUpdater.h"

#include "economy/MoneyUnitTranslator.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "economy/TimeMoneyManager.h"
#include "economy/TouchMoneyManager.h"
#include "platform/Engine.h"
#include "platform/OverflowException.h"
#include "platform/Registry.h"

namespace {
constexpr std::uint64_t k1e8 = 100'000'000ULL;
}

AssetInfoUpdater::AssetInfoUpdater() {
    if (!instance) instance = this;
}

AssetInfoUpdater::~AssetInfoUpdater() {
    if (instance == this) instance = nullptr;
}

void AssetInfoUpdater::UpdateMoneyText() {
    if (!moneyText || !MyAsset::instance) return;
    const MyAssetData& d = *MyAsset::instance->myAssetData;
    std::string& t = moneyText->text;
    if (d.moneyLow == 0 && d.moneyHigh == 0) {
        t.assign("돈: 0$");
        moneyText->fontSize = 51;
    } else {
        PlayManager::ArrangeUnit(d.moneyLow, d.moneyHigh, low_, high_, true);
        t.assign("돈: ");
        if (d.moneyHigh != 0) {
            t += high_;
            moneyText->fontSize = 45;
        } else {
            moneyText->fontSize = 51;
        }
        t += low_;
        t += '$';
    }
    // Amounts past 1억경 need the smaller font to fit.
    if (d.moneyHigh > k1e8) moneyText->fontSize = 39;
}

void AssetInfoUpdater::UpdatePassengerText() {
    if (!passengerText || !MyAsset::instance) return;
    MyAssetData& d = *MyAsset::instance->myAssetData;
    std::string& t = passengerText->text;
    if (d.passengersLow == 0) {
        t.assign("승객 수: 0명 / ");
        t += std::to_string(d.passengersLimitLow);
        t += "명";
        return;
    }
    PlayManager::ArrangeUnit(d.passengersLow, d.passengersHigh, low_, high_, false);
    MoneyUnitTranslator::Arrange(d.passengersLimitLow, d.passengersLimitHigh);
    PlayManager::ArrangeUnit(d.passengersLimitLow, d.passengersLimitHigh, low2_, high2_, false);
    t.assign("승객 수: ");
    t += high_;
    t += low_;
    t += "명 / ";
    t += high2_;
    t += low2_;
    t += "명";
}

void AssetInfoUpdater::UpdateTouchMoneyText() {
    if (!touchMoneyText) return;
    std::uint64_t low = TouchMoneyManager::touchMoneyLow;
    std::uint64_t high = TouchMoneyManager::touchMoneyHigh;
    PlayManager::ArrangeUnit(low, high, low_, high_, true);
    std::string& t = touchMoneyText->text;
    t.assign("터치당 ");
    if (high != 0) t += high_;
    t += low_;
    t += '$';
}

void AssetInfoUpdater::UpdateTimeMoneyText() {
    if (!showTimePerMoneyText || !timeMoneyManager) return;
    LargeVariable money;
    try {
        money = timeMoneyManager->finalTimeMoney();
    } catch (const OverflowException&) {
        // The old text stays; the income loop reports the same overflow.
        if (!overflowLogged_) engine::Debug::Log("income per second is beyond what can be shown");
        overflowLogged_ = true;
        return;
    }
    std::string& t = showTimePerMoneyText->text;
    if (money.lowUnit == 0 && money.highUnit == 0) {
        t.assign("초당 0$");
        return;
    }
    PlayManager::ArrangeUnit(money.lowUnit, money.highUnit, low_, high_, true);
    t.assign("초당 ");
    t += high_;
    t += low_;
    t += '$';
}

void AssetInfoUpdater::Start() {
    // The income text at once; the others too, so nothing shows the layout's placeholder.
    UpdateTimeMoneyText();
    UpdateMoneyText();
    UpdatePassengerText();
    UpdateTouchMoneyText();
}

void AssetInfoUpdater::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "AssetInfoUpdater", index, moneyText);
    METRO_FIELD(reg, "AssetInfoUpdater", index, touchMoneyText);
    METRO_FIELD(reg, "AssetInfoUpdater", index, showTimePerMoneyText);
    METRO_FIELD(reg, "AssetInfoUpdater", index, passengerText);
    METRO_METHOD(reg, "AssetInfoUpdater", index, UpdateMoneyText);
    METRO_METHOD(reg, "AssetInfoUpdater", index, UpdatePassengerText);
    METRO_METHOD(reg, "AssetInfoUpdater", index, UpdateTouchMoneyText);
    METRO_METHOD(reg, "AssetInfoUpdater", index, UpdateTimeMoneyText);
}
