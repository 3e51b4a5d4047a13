#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}

class LineStatus;
class UpdateDisplay;

// The status board's pages: one row per line of the page's region with how far the line is
// built (the overall progress of its status panel) and its trains, refreshed while shown.
class StatusBoardLines : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    std::vector<LineStatus*> lineStatus;           // by line, set at assembly
    std::vector<engine::Slider*> progressSliders;  // by line
    std::vector<engine::Text*> progressTexts;      // by line
    std::vector<engine::Text*> trainTexts;         // by line
    UpdateDisplay* updateDisplay = nullptr;        // on the board's pages

    void Start() override;
    void Refresh();
};
