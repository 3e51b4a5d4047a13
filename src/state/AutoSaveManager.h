#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Routine.h"

class LineDataManager;

// Saves both files every 10 seconds while the game runs, the first time 10 seconds after start.
class AutoSaveManager : public engine::Behaviour {
public:
    static constexpr double kPeriodSeconds = 10.0;

    LineDataManager* lineDataManager = nullptr;  // not used by the loop

    // Every auto-save of the process, for the host's word at the end of a run; reloads and
    // modelled relaunches keep it, as they are the same run.
    struct Tally {
        int saves = 0;
        int failed = 0;
        std::string lastError;
    };
    static Tally& tally();

    void Start() override;

private:
    engine::Routine AutoSave();
};
