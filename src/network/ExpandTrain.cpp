#include "network/ExpandTrain.h"
#include "ui/SoundBoard.h"

#include <algorithm>
#include <string>

#include "economy/AmountText.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/CompanyReputationManager.h"
#include "economy/MoneyUnitTranslator.h"
#include "economy/PlayManager.h"
#include "economy/TouchMoneyManager.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "network/PriceData.h"
#include "network/PurchaseTrainManager.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/DataManager.h"
#include "ui/MessageManager.h"
#include "ui/UpdateDisplay.h"

namespace {
int* StatusEntry(LineCollection* lc, int k) {
    if (!lc || !lc->lineData || !lc->lineData->trainExpandStatus) return nullptr;
    auto& s = *lc->lineData->trainExpandStatus;
    return k >= 0 && static_cast<size_t>(k) < s.size() ? &s[static_cast<size_t>(k)] : nullptr;
}
// a * b * c, or false when it does not fit in 64 bits.
bool Product(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t& out) {
    std::uint64_t ab;
    return !__builtin_mul_overflow(a, b, &ab) && !__builtin_mul_overflow(ab, c, &out);
}
}  // namespace

void ExpandTrain::Start() {
    // The car-length list belongs to the train status panel of the line's train purchase.
    if (!trainConditionUpdateDisplay && lineCollection && lineCollection->purchaseTrain)
        trainConditionUpdateDisplay = lineCollection->purchaseTrain->trainConditionUpdateDisplay;
    // Whatever was typed, the shared field ends up showing the count that will be lengthened:
    // a text that is not a whole number leaves the previous count, and the field says so.
    if (expandAmountInputField)
        expandAmountInputField->onEndEdit.push_back([this](const std::string&) {
            if (lineManager && lineCollection && lineManager->currentLine == lineCollection->line && CheckMenu &&
                CheckMenu->activeSelf())
                expandAmountInputField->text = std::to_string(expandAmount);
        });
    if (trainConditionUpdateDisplay)
        trainConditionUpdateDisplay->onEnableUpdate.push_back([this] { SetTrainExpandText(); });
}

void ExpandTrain::SetLineMenu(bool onOff) {
    if (lineMenu) lineMenu->SetActive(onOff);
    // The panel shows the car-length list too.
    if (onOff) SetTrainExpandText();
}

int ExpandTrain::Available() const {
    int* n = StatusEntry(lineCollection, (fromToLength[static_cast<size_t>(targetType)][0] - 4) / 2);
    return n ? std::max(*n, 0) : 0;
}

void ExpandTrain::SetUpgradeType(int type) {
    if (type < 0 || type >= static_cast<int>(fromToLength.size())) {
        engine::Debug::Log("train lengthening: no upgrade type " + std::to_string(type));
        return;
    }
    targetType = type;
    int available = Available();
    if (CheckMenu) CheckMenu->SetActive(true);
    if (lineManager && lineCollection) lineManager->currentLine = lineCollection->line;
    const auto& ft = fromToLength[static_cast<size_t>(type)];
    if (lengthText)
        lengthText->text = std::to_string(ft[0]) + "량 ▶▶ " + std::to_string(ft[1]) + "량 (" +
                           std::to_string(available) + "개 확장 가능)";
    if (guide) guide->SetActive(true);
    // The totals shown belong to this type now, not the one chosen before.
    SetExpandAmount(expandAmount);
}

void ExpandTrain::SetExpandAmount(int amount) {
    expandAmount = std::clamp(amount, 0, Available());
    const auto& ft = fromToLength[static_cast<size_t>(targetType)];
    auto steps = static_cast<std::uint64_t>((ft[1] - ft[0]) / 2);
    auto n = static_cast<std::uint64_t>(expandAmount);
    std::uint64_t price = 0, passengers = 0;
    bool fits = priceData && Product(priceData->TrainExpandPrice(), n, steps, price) &&
                Product(priceData->TrainExapndPassenger(), n, steps, passengers);
    if (!fits) {
        // Beyond any price the tables can mean: offer nothing rather than a wrapped bargain.
        engine::Debug::Log("train lengthening: total for " + std::to_string(expandAmount) + " trains is out of range");
        expandAmount = 0;
        price = passengers = 0;
        n = 0;
    }
    totalPrice = price;
    totalPassengerLow = passengers;
    totalPassengerHigh = 0;
    MoneyUnitTranslator::Arrange(totalPassengerLow, totalPassengerHigh);
    ShowTotals();
    if (expandAmountInputField) expandAmountInputField->text = std::to_string(expandAmount);
}

void ExpandTrain::ShowTotals() {
    if (priceText) {
        LargeVariable p = priceData ? priceData->TableAmount(totalPrice) : LargeVariable(totalPrice, 0);
        priceText->text = "가격: " + AmountText::Of(p, true) + "$";
    }
    if (passengerText)
        passengerText->text =
            "승객 수 +" + AmountText::Of(LargeVariable(totalPassengerLow, totalPassengerHigh), true) + "명";
}

void ExpandTrain::SetAmountAll() { SetExpandAmount(Available()); }

void ExpandTrain::ExpandTrainProcess(bool apply) {
    if (apply && priceData && lineCollection) {
        // Price and passengers of the type and count chosen at this moment.
        SetExpandAmount(expandAmount);
        const auto& ft = fromToLength[static_cast<size_t>(targetType)];
        int* from = StatusEntry(lineCollection, (ft[0] - 4) / 2);
        int* to = StatusEntry(lineCollection, (ft[1] - 4) / 2);
        if (!TouchMoneyManager::CheckLimitValid(totalPassengerLow, totalPassengerHigh)) {
            if (PlayManager::instance) PlayManager::instance->LackOfPassengerLimit();
        } else if (!from || !to) {
            engine::Debug::Log("train lengthening: line record has no car-length counts");
        } else if (!AssetMoneyCalculator::instance ||
                   !AssetMoneyCalculator::instance->ArithmeticOperation(priceData->TableAmount(totalPrice), false)) {
            if (PlayManager::instance) PlayManager::instance->LackOfMoney();
        } else {
            *from -= expandAmount;
            *to += expandAmount;
            TouchMoneyManager::ArithmeticOperation(totalPassengerLow, totalPassengerHigh, true);
            if (CompanyReputationManager::instance) CompanyReputationManager::instance->RenewPassengerBase();
            if (messageManager)
                messageManager->ShowMessage("차량 " + std::to_string(expandAmount) + "대를 확장하였습니다.", 1);
            SetTrainExpandText();
            if (DataManager::instance) DataManager::instance->SaveAll();
            if (totalPrice != 0 && purchaseSound) purchaseSound->PlayOneShot();
            if (totalPrice != 0) SoundBoard::PulseButton();
        }
    }
    totalPrice = 0;
    totalPassengerLow = 0;
    totalPassengerHigh = 0;
    expandAmount = 0;
    if (expandAmountInputField) expandAmountInputField->text = "0";
    if (priceText) priceText->text = "가격: 0$";
    if (passengerText) passengerText->text = "승객 수+ 0명";
    if (CheckMenu) CheckMenu->SetActive(false);
    if (guide) guide->SetActive(false);
}

void ExpandTrain::SetTrainExpandText() {
    if (!trainExpandStatusText) return;
    std::string text;
    for (int k = 0; k < 4; ++k) {
        int* n = StatusEntry(lineCollection, k);
        text += std::to_string(4 + 2 * k) + "량(칸): " + std::to_string(n ? *n : 0) + "개\n";
    }
    trainExpandStatusText->text = text;
}

void ExpandTrain::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "ExpandTrain", index, CheckMenu);
    METRO_FIELD(reg, "ExpandTrain", index, lengthText);
    METRO_FIELD(reg, "ExpandTrain", index, priceText);
    METRO_FIELD(reg, "ExpandTrain", index, passengerText);
    METRO_FIELD(reg, "ExpandTrain", index, trainExpandStatusText);
    METRO_FIELD(reg, "ExpandTrain", index, expandAmountInputField);
    METRO_FIELD(reg, "ExpandTrain", index, lineMenu);
    METRO_FIELD(reg, "ExpandTrain", index, guide);
    METRO_FIELD(reg, "ExpandTrain", index, purchaseSound);
    METRO_METHOD(reg, "ExpandTrain", index, SetLineMenu);
    METRO_METHOD(reg, "ExpandTrain", index, SetUpgradeType);
    METRO_METHOD(reg, "ExpandTrain", index, SetExpandAmount);
    METRO_METHOD(reg, "ExpandTrain", index, SetAmountAll);
    METRO_METHOD(reg, "ExpandTrain", index, ExpandTrainProcess);
    METRO_METHOD(reg, "ExpandTrain", index, SetTrainExpandText);
}
