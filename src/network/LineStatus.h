#pragma once
#include <array>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}

class LineCollection;
class PriceData;
class UpdateDisplay;

// How far one line is built, on its status panel: the connection income, the passengers its
// trains carry, five progress percentages (trains, sections opened, connected, lengthening,
// screen doors) and their average on a slider, in the line colour once the line is open.
class LineStatus : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    LineCollection* lineCollection = nullptr;
    const PriceData* priceData = nullptr;
    std::vector<engine::Text*> statusTexts;  // 7
    engine::Slider* progressSlider = nullptr;
    engine::Image* progressSliderFillImg = nullptr;
    engine::Color lineColor = engine::Color::White();
    UpdateDisplay* statusUpdateDisplay = nullptr;

    // The five progress values and their average, in per cent.
    struct Progress {
        int trains = 0, opened = 0, connected = 0, lengthened = 0, screenDoors = 0, overall = 0;
    };

    void Start() override;
    void SetStatus();
    Progress GetProgress() const;
};
