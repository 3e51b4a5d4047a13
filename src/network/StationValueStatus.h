#pragma once
#include "platform/Behaviour.h"

// The 역 가치 현황 panel: what the stations owned bring, in all and line by line. On the
// panel's content; it writes the texts "SummaryCard/Summary" and "LinesCard/Lines" each time the panel opens.
class StationValueStatus : public engine::Behaviour {
public:
    void OnEnable() override { Refresh(); }
    void Start() override { Refresh(); }
    void Refresh();
};
