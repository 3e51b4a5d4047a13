#pragma once
#include <string>

#include "economy/LargeVariable.h"
#include "network/IContinuousPurchase.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/InputsSeen.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}

class PriceData;
class LineCollection;
class LineDataManager;
class ExpandTrain;
class ButtonColorManager;
class MessageManager;
class UpdateDisplay;
class ContinuousPurchase;

// Trains and vehicle bases of one line. A train needs room in the line's bases and in the
// company's passenger limit; bases (+10 trains) and base expansions (+5) need an open line.
class PurchaseTrainManager : public engine::Behaviour, public IContinuousPurchase {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    std::string lineName;
    static constexpr int baseAdd = 10;
    static constexpr int baseExpandAdd = 5;
    // At most 20 bases, and three expansions per base bought.
    static constexpr int kMaxBases = 20;
    static constexpr int kExpansionsPerBase = 3;

    engine::Text* trainPrice_text = nullptr;
    engine::Text* trainPassenger_text = nullptr;
    engine::Text* basePrice_text = nullptr;
    engine::Text* baseExPrice_text = nullptr;
    engine::Text* trainStatus_text = nullptr;
    engine::GameObject* trainImgLockObj = nullptr;
    const PriceData* priceData = nullptr;
    LineCollection* lineCollection = nullptr;
    LineDataManager* lineDataManager = nullptr;
    ExpandTrain* expandTrain = nullptr;
    ButtonColorManager* buttonColorManager = nullptr;
    MessageManager* messageManager = nullptr;
    UpdateDisplay* trainPurchaseUpdateDisplay = nullptr;
    UpdateDisplay* trainConditionUpdateDisplay = nullptr;
    UpdateDisplay* vehicleBaseUpdateDisplay = nullptr;
    ContinuousPurchase* continuousPurchase = nullptr;

    void Start() override;

    void PurchaseTrain();
    // What `wanted` single purchases from now would buy before the first refusal.
    struct Batch {
        enum Stop { None, Room, PassengerLimit, Money };
        int count = 0;
        LargeVariable price;
        LargeVariable passengers;
        Stop stop = None;
    };
    Batch PlanTrains(int wanted) const;
    // Buys as many of `wanted` trains as the single purchase would, in one step: one charge of
    // the summed prices, one save, one sound, one toast. Nothing buyable: the single refusal.
    void PurchaseTrains(int wanted);
    // The press of the buy button: the count of the list's ×N switch.
    void BuyChosen();
    // The buy button's label for the switch's count.
    void ShowBatch();
    void StartPurchase() override;
    void StopPurchase() override;
    void PurchaseVehicleBase(bool isExpand);
    void CheckTrain();
    void CheckVehicleBase();
    void UpdateTrainStatusText();

private:
    void Toast(const std::string& text);
    void AddTrains(int count, const LargeVariable& passengers);

    engine::InputsSeen batchShown_;
};
