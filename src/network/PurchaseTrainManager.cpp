#include "network/PurchaseTrainManager.h"
#include "ui/SoundBoard.h"

#include "economy/AmountText.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/CompanyReputationManager.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "economy/TouchMoneyManager.h"
#include "network/ButtonColorManager.h"
#include "network/ExpandTrain.h"
#include "network/LineCollection.h"
#include "network/PriceData.h"
#include "platform/Registry.h"
#include "state/DataManager.h"
#include "ui/BuyMultiplier.h"
#include "ui/ContinuousPurchase.h"
#include "ui/MessageManager.h"
#include "ui/UpdateDisplay.h"

namespace {
bool TakeMoney(const LargeVariable& price) {
    auto* calc = AssetMoneyCalculator::instance;
    return calc && calc->ArithmeticOperation(price.lowUnit, price.highUnit, false);
}
void LackOfMoney() {
    if (PlayManager::instance) PlayManager::instance->LackOfMoney();
}
}  // namespace

void PurchaseTrainManager::Start() {
    if (trainConditionUpdateDisplay)
        trainConditionUpdateDisplay->onEnable.push_back([this] { UpdateTrainStatusText(); });
    if (trainPurchaseUpdateDisplay) {
        trainPurchaseUpdateDisplay->onEnable.push_back([this] { CheckTrain(); });
        // The batch follows the money and the switch while the list is shown.
        trainPurchaseUpdateDisplay->onEnable.push_back([this] { ShowBatch(); });
        trainPurchaseUpdateDisplay->onEnableUpdate.push_back([this] { ShowBatch(); });
    }
    if (vehicleBaseUpdateDisplay) vehicleBaseUpdateDisplay->onEnable.push_back([this] { CheckVehicleBase(); });
}

void PurchaseTrainManager::Toast(const std::string& text) {
    if (messageManager) messageManager->ShowMessage(text, 1);
}

void PurchaseTrainManager::PurchaseTrain() {
    if (!lineCollection || !lineCollection->lineData || !priceData) return;
    LineData& d = *lineCollection->lineData;
    const int n = d.numOfTrain;
    const std::uint64_t passengers = priceData->GetTrainPassenger(n);
    if (n < d.limitTrain && TouchMoneyManager::CheckLimitValid(passengers, 0)) {
        if (!TakeMoney(priceData->GetTrainPrice(n))) {
            LackOfMoney();
            return;
        }
        AddTrains(1, LargeVariable(passengers, 0));
    } else if (n < d.limitTrain) {
        if (PlayManager::instance) PlayManager::instance->LackOfPassengerLimit();
    } else {
        Toast("차량기지에 보관할 수 있는 공간이 부족합니다.");
        SoundBoard::Refusal();
    }
}

// Trains paid for: on the line with their passengers, then one save, one sound.
void PurchaseTrainManager::AddTrains(int count, const LargeVariable& passengers) {
    LineData& d = *lineCollection->lineData;
    d.numOfTrain += count;
    TouchMoneyManager::ArithmeticOperation(passengers.lowUnit, passengers.highUnit, true);
    if (CompanyReputationManager::instance) CompanyReputationManager::instance->RenewPassengerBase();
    // New trains run with four cars.
    if (d.trainExpandStatus && !d.trainExpandStatus->empty()) (*d.trainExpandStatus)[0] += count;
    if (expandTrain) expandTrain->SetTrainExpandText();
    CheckTrain();
    UpdateTrainStatusText();
    if (DataManager::instance) DataManager::instance->SaveAll();
    SoundBoard::Purchase();
    if (buttonColorManager) buttonColorManager->SetTrainColor();
}

PurchaseTrainManager::Batch PurchaseTrainManager::PlanTrains(int wanted) const {
    Batch b;
    if (!lineCollection || !lineCollection->lineData || !priceData || !MyAsset::instance) return b;
    const LineData& d = *lineCollection->lineData;
    const MyAssetData& a = *MyAsset::instance->myAssetData;
    LargeVariable money = MyAsset::instance->Money();
    std::uint64_t pLow = a.passengersLow, pHigh = a.passengersHigh;
    // The single purchase's checks, in its order, on a copy of the money and passengers.
    while (b.count < wanted) {
        const int n = d.numOfTrain + b.count;
        if (n >= d.limitTrain) {
            b.stop = Batch::Room;
            break;
        }
        const std::uint64_t passengers = priceData->GetTrainPassenger(n);
        std::uint64_t low = pLow + passengers, high = pHigh;
        MoneyUnitTranslator::Arrange(low, high);
        if (MoneyUnitTranslator::Compare(a.passengersLimitLow, a.passengersLimitHigh, low, high) < 0) {
            b.stop = Batch::PassengerLimit;
            break;
        }
        const LargeVariable price = priceData->GetTrainPrice(n);
        if (!MoneyUnitTranslator::Subtract(price.lowUnit, price.highUnit, money.lowUnit, money.highUnit)) {
            b.stop = Batch::Money;
            break;
        }
        MoneyUnitTranslator::Add(passengers, 0, pLow, pHigh);
        b.price += price;
        b.passengers += LargeVariable(passengers, 0);
        ++b.count;
    }
    return b;
}

void PurchaseTrainManager::PurchaseTrains(int wanted) {
    if (wanted <= 1) return PurchaseTrain();
    if (!lineCollection || !lineCollection->lineData || !priceData) return;
    const Batch b = PlanTrains(wanted);
    // Nothing to buy: the single purchase says what is missing.
    if (b.count == 0 || !TakeMoney(b.price)) return PurchaseTrain();
    AddTrains(b.count, b.passengers);
    std::string text = lineName + " 열차 " + std::to_string(b.count) + "대를 구매하였습니다.";
    if (b.count < wanted) {
        if (b.stop == Batch::Room) text += "\n차량기지에 남은 공간만큼 샀습니다.";
        else if (b.stop == Batch::PassengerLimit) text += "\n최대 승객 수가 허락하는 만큼 샀습니다.";
        else if (b.stop == Batch::Money) text += "\n가진 돈으로 살 수 있는 만큼 샀습니다.";
    }
    Toast(text);
    ShowBatch();
}

void PurchaseTrainManager::BuyChosen() { PurchaseTrains(BuyMultiplier::Wanted(BuyMultiplier::Trains)); }

void PurchaseTrainManager::ShowBatch() {
    if (!buttonColorManager || !buttonColorManager->buyTrainImg) return;
    const int wanted = BuyMultiplier::Wanted(BuyMultiplier::Trains);
    if (!lineCollection || !lineCollection->lineData || !MyAsset::instance) return;
    const MyAssetData& a = *MyAsset::instance->myAssetData;
    const LineData& d = *lineCollection->lineData;
    const std::uint64_t inputs[] = {a.moneyLow,
                                    a.moneyHigh,
                                    a.passengersLow,
                                    a.passengersHigh,
                                    a.passengersLimitLow,
                                    a.passengersLimitHigh,
                                    static_cast<std::uint64_t>(d.numOfTrain),
                                    static_cast<std::uint64_t>(d.limitTrain),
                                    static_cast<std::uint64_t>(wanted)};
    // Planning 최대 walks up to every train the bases hold: only when something it reads moved.
    if (!batchShown_.Changed(inputs)) return;
    std::string label;
    if (wanted > 1) {
        const Batch b = PlanTrains(wanted);
        const std::string ask = wanted == BuyMultiplier::kAll ? "최대" : "×" + std::to_string(wanted);
        if (b.count == 0)
            label = ask + " 구매\n" +
                    (b.stop == Batch::Room             ? "차량기지 공간 없음"
                     : b.stop == Batch::PassengerLimit ? "승객 한도 초과"
                                                       : "돈 부족");
        else
            label = std::to_string(b.count) + "대 · " + AmountText::Of(b.price, false) + "$\n승객 +" +
                    AmountText::Of(b.passengers, false) + "명";
    }
    BuyMultiplier::SetButtonLabel(buttonColorManager->buyTrainImg, label);
}

void PurchaseTrainManager::StartPurchase() {
    if (continuousPurchase) continuousPurchase->StartPurchase([this] { BuyChosen(); });
    else BuyChosen();
}

void PurchaseTrainManager::StopPurchase() {
    if (continuousPurchase) continuousPurchase->StopPurchase();
}

void PurchaseTrainManager::PurchaseVehicleBase(bool isExpand) {
    if (!lineCollection || !lineCollection->lineData || !priceData) return;
    LineData& d = *lineCollection->lineData;
    if (!isExpand) {
        if (!lineCollection->isExpanded()) {
            Toast("해당노선 확장권을 먼저 구입하여 주십시오.");
            return;
        }
        if (d.numOfBase >= kMaxBases) {
            Toast("구매 할 수있는 최대치입니다.");
            return;
        }
        if (!TakeMoney(priceData->TableAmount(priceData->GetVehicleBasePrice(d.numOfBase)))) {
            LackOfMoney();
            return;
        }
        d.limitTrain += baseAdd;
        d.numOfBase += 1;
        CheckVehicleBase();
        UpdateTrainStatusText();
        if (DataManager::instance) DataManager::instance->SaveAll();
        SoundBoard::Purchase();
        Toast(lineName + " 차량기지를 구입하셨습니다.");
    } else {
        if (d.numOfBase <= 0) {
            Toast("확장할 수 있는 차량기지가 없습니다.");
            return;
        }
        if (d.numOfBaseEx >= kExpansionsPerBase * d.numOfBase) {
            Toast("구매 할 수있는 최대치입니다.");
            return;
        }
        if (!TakeMoney(priceData->TableAmount(priceData->GetVehicleBaseExPrice(d.numOfBaseEx)))) {
            LackOfMoney();
            return;
        }
        d.limitTrain += baseExpandAdd;
        d.numOfBaseEx += 1;
        CheckVehicleBase();
        UpdateTrainStatusText();
        if (DataManager::instance) DataManager::instance->SaveAll();
        SoundBoard::Purchase();
        Toast(lineName + " 차량기지를 확장하셨습니다.");
    }
    if (buttonColorManager) buttonColorManager->SetVehicleBaseColor();
}

void PurchaseTrainManager::CheckTrain() {
    if (!lineCollection || !lineCollection->lineData || !priceData) return;
    const int n = lineCollection->lineData->numOfTrain;
    if (trainImgLockObj) trainImgLockObj->SetActive(!lineCollection->isExpanded());
    if (trainPrice_text) trainPrice_text->text = "가격: " + AmountText::Of(priceData->GetTrainPrice(n), true) + "$";
    if (trainPassenger_text)
        trainPassenger_text->text =
            "승객 수 +" + AmountText::Of(LargeVariable(priceData->GetTrainPassenger(n), 0), true) + "명";
}

void PurchaseTrainManager::CheckVehicleBase() {
    if (!lineCollection || !lineCollection->lineData || !priceData) return;
    const LineData& d = *lineCollection->lineData;
    if (basePrice_text)
        basePrice_text->text =
            "가격: " + AmountText::Of(priceData->TableAmount(priceData->GetVehicleBasePrice(d.numOfBase)), true) + "$";
    if (baseExPrice_text)
        baseExPrice_text->text =
            "가격: " + AmountText::Of(priceData->TableAmount(priceData->GetVehicleBaseExPrice(d.numOfBaseEx)), true) +
            "$";
}

void PurchaseTrainManager::UpdateTrainStatusText() {
    if (!lineCollection || !lineCollection->lineData || !trainStatus_text) return;
    const LineData& d = *lineCollection->lineData;
    trainStatus_text->text = lineName + ": " + std::to_string(d.numOfTrain) + "/" + std::to_string(d.limitTrain) + "개";
}

void PurchaseTrainManager::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "PurchaseTrainManager", index, trainPrice_text);
    METRO_FIELD(reg, "PurchaseTrainManager", index, trainPassenger_text);
    METRO_FIELD(reg, "PurchaseTrainManager", index, basePrice_text);
    METRO_FIELD(reg, "PurchaseTrainManager", index, baseExPrice_text);
    METRO_FIELD(reg, "PurchaseTrainManager", index, trainStatus_text);
    METRO_FIELD(reg, "PurchaseTrainManager", index, trainImgLockObj);
    METRO_FIELD(reg, "PurchaseTrainManager", index, trainPurchaseUpdateDisplay);
    METRO_FIELD(reg, "PurchaseTrainManager", index, trainConditionUpdateDisplay);
    METRO_FIELD(reg, "PurchaseTrainManager", index, vehicleBaseUpdateDisplay);
    METRO_METHOD(reg, "PurchaseTrainManager", index, PurchaseTrain);
    METRO_METHOD(reg, "PurchaseTrainManager", index, PurchaseTrains);
    METRO_METHOD(reg, "PurchaseTrainManager", index, StartPurchase);
    METRO_METHOD(reg, "PurchaseTrainManager", index, StopPurchase);
    METRO_METHOD(reg, "PurchaseTrainManager", index, PurchaseVehicleBase);
    METRO_METHOD(reg, "PurchaseTrainManager", index, CheckTrain);
    METRO_METHOD(reg, "PurchaseTrainManager", index, CheckVehicleBase);
    METRO_METHOD(reg, "PurchaseTrainManager", index, UpdateTrainStatusText);
}
