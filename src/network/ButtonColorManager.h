#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "economy/LargeVariable.h"
#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}

class LineCollection;
class PriceData;
class UpdateDisplay;

// Affordability colouring of one line's purchase buttons, every 0.1 s while their panel is
// shown and after each purchase: the line colour for what is owned (or, for trains and
// bases, what can be bought now), white for a ticket, connection or screen door that can be
// bought, grey otherwise.
class ButtonColorManager : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    engine::Image* buyTrainImg = nullptr;
    // The line under the train row's name: while the buy button is grey it says what is
    // missing, otherwise its own hint.
    engine::Text* buyTrainReasonText = nullptr;
    engine::Image* vehicleBaseImg = nullptr;
    engine::Image* vehicleBaseExImg = nullptr;
    std::vector<engine::Image*> expandImgs;
    std::vector<engine::Image*> connectImgs;
    std::vector<engine::Image*> screendoorImgs;
    engine::Color lineColor = engine::Color::White();
    LineCollection* lineCollection = nullptr;
    const PriceData* priceData = nullptr;
    UpdateDisplay* buyTrainUpdateDisplay = nullptr;
    UpdateDisplay* vehicleBaseUpdateDiaplay = nullptr;
    UpdateDisplay* expandUpdateDisplay = nullptr;
    UpdateDisplay* connectionUpdateDisplay = nullptr;
    UpdateDisplay* screenDoorUpdateDisplay = nullptr;

private:
    std::string trainHint_;  // the reason line's own text, kept from the layout
    bool trainHintKept_ = false;

public:
    void Start() override;

    void SetTrainColor();
    void SetVehicleBaseColor();
    void SetColorExpand();
    void SetColorExpand(int section);
    void SetColorConnection();
    void SetColorConnection(int section);
    void SetColorScreenDoor();
    void SetColorScreenDoor(int section);

    // Whether the money covers a table price (plain, or in units of 10^16 on a large-unit line).
    bool IsEnoughMoney(std::uint64_t price) const;

    // What the money must reach for each purchase of this line, or nothing while something
    // else stands in its way (no room, a closed line, already owned). The side-menu marks
    // keep these and only compare the money between purchases.
    std::optional<LargeVariable> TrainNeed() const;
    std::optional<LargeVariable> BaseNeed(bool expansion) const;
    std::optional<LargeVariable> SectionNeed(int section) const;
    std::optional<LargeVariable> ConnectNeed(int section) const;
    std::optional<LargeVariable> InstallNeed(int section) const;
    int SectionCount() const;

    // What can be bought on this line right now (the colours above).
    bool CanBuyTrain() const;
    // Why no train can be bought now ("" when one can).
    std::string TrainRefusal() const;
    bool CanBuyBase(bool expansion) const;
    bool CanConnect(int section) const;
    bool CanInstall(int section) const;
};
