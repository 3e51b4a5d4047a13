#include "shell/StatusBoardLines.h"

#include <string>

#include "network/LineCollection.h"
#include "network/LineStatus.h"
#include "platform/Registry.h"
#include "state/LineData.h"
#include "ui/UpdateDisplay.h"

void StatusBoardLines::Start() {
    if (!updateDisplay) return;
    updateDisplay->onEnable.push_back([this] { Refresh(); });
    updateDisplay->onEnableUpdate.push_back([this] { Refresh(); });
}

void StatusBoardLines::Refresh() {
    for (size_t i = 0; i < lineStatus.size(); ++i) {
        LineStatus* s = lineStatus[i];
        if (!s || !s->lineCollection) continue;
        const LineStatus::Progress p = s->GetProgress();
        const bool open = s->lineCollection->isExpanded();
        const engine::Color colour = open ? s->lineColor : engine::Color::Gray();
        if (i < progressSliders.size() && progressSliders[i]) {
            progressSliders[i]->SetValueWithoutNotify(static_cast<float>(p.overall));
            progressSliders[i]->fillColor = colour;
        }
        if (i < progressTexts.size() && progressTexts[i]) progressTexts[i]->text = std::to_string(p.overall) + "%";
        if (i < trainTexts.size() && trainTexts[i]) {
            const auto& data = s->lineCollection->lineData;
            trainTexts[i]->text = open && data ? "열차 " + std::to_string(data->numOfTrain) + "대" : "미개통";
        }
    }
}

void StatusBoardLines::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "StatusBoardLines", index, updateDisplay);
    METRO_FIELD_LIST(reg, "StatusBoardLines", index, progressSliders);
    METRO_FIELD_LIST(reg, "StatusBoardLines", index, progressTexts);
    METRO_FIELD_LIST(reg, "StatusBoardLines", index, trainTexts);
}
