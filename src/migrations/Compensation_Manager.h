#pragma once
#include <memory>

#include "platform/Behaviour.h"
#include "state/CompensationData.h"

class LineManager;

// One-time repairs of a saved state; each flag of its record marks one as done. The one still
// in use puts the train-length counters of every line back in step with its number of trains.
class Compensation_Manager : public engine::Behaviour {
public:
    std::shared_ptr<CompensationData> compensationData = std::make_shared<CompensationData>();
    LineManager* lineManager = nullptr;

    void Start() override;

private:
    void RecoverExpandTrain();
    bool NeedsRepair() const;
};
