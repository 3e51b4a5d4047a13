#pragma once
#include <array>
#include <cstdint>

#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}

class MessageManager;
class PriceData;
class LineCollection;
class LineDataManager;
class LineManager;
class UpdateDisplay;

// Lengthening the trains of one line, two cars a step from 4 up to 10 cars: the player picks
// a from- and to-length and how many trains of that length; each step of each train costs
// the line's lengthening price and brings its passengers, within the passenger limit.
class ExpandTrain : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    // The six upgrade types: (from, to) car lengths.
    static constexpr std::array<std::array<int, 2>, 6> fromToLength = {
        {{4, 6}, {4, 8}, {4, 10}, {6, 8}, {6, 10}, {8, 10}}};

    engine::GameObject* CheckMenu = nullptr;  // the shared lengthening dialog
    engine::Text* lengthText = nullptr;
    engine::Text* priceText = nullptr;
    engine::Text* passengerText = nullptr;
    engine::Text* trainExpandStatusText = nullptr;  // the car-length list on the train status panel
    engine::InputField* expandAmountInputField = nullptr;
    MessageManager* messageManager = nullptr;
    const PriceData* priceData = nullptr;
    LineCollection* lineCollection = nullptr;
    LineDataManager* lineDataManager = nullptr;
    LineManager* lineManager = nullptr;
    UpdateDisplay* trainConditionUpdateDisplay = nullptr;
    engine::GameObject* lineMenu = nullptr;
    engine::GameObject* guide = nullptr;  // may be absent
    engine::AudioSource* purchaseSound = nullptr;

    void Start() override;

    void SetLineMenu(bool onOff);
    void SetUpgradeType(int type);
    void SetExpandAmount(int amount);
    void SetAmountAll();
    void ExpandTrainProcess(bool apply);
    void SetTrainExpandText();

    int TargetType() const { return targetType; }
    int ExpandAmount() const { return expandAmount; }
    std::uint64_t TotalPrice() const { return totalPrice; }
    // Trains of the chosen type's from-length.
    int Available() const;

private:
    void ShowTotals();

    int targetType = 0;
    std::uint64_t totalPrice = 0;
    std::uint64_t totalPassengerLow = 0;
    std::uint64_t totalPassengerHigh = 0;
    int expandAmount = 0;
};
