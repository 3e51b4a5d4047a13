#pragma once
#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Image.h"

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
};
