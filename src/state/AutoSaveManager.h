#pragma once
#include "platform/Behaviour.h"
#include "platform/Routine.h"

class LineDataManager;

// Saves both files every 10 seconds while the game runs, the first time 10 seconds after start.
class AutoSaveManager : public engine::Behaviour {
public:
    static constexpr double kPeriodSeconds = 10.0;

    LineDataManager* lineDataManager = nullptr;  // not used by the loop

    void Start() override;

private:
    engine::Routine AutoSave();
};
