/*
 * Brings four train-length counters per line to a sum equal to the line's train count, once per
 * saved state. Start tests and sets the flag, and the repair then backs up the files if something
 * is off, corrects each line and saves.
 */
#include "migrations/Compensation_Manager.h"

#include <algorithm>

#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "platform/Engine.h"
#include "state/DataManager.h"
#include "state/SaveBackup.h"

void Compensation_Manager::Start() {
    if (!compensationData || compensationData->expandTrainChecked) return;
    compensationData->expandTrainChecked = true;
    RecoverExpandTrain();
}

// Uses the same tests as the repair: fewer than four counters, a negative one, or a sum that
// differs from the train count. It reads lineManager unchecked, so the caller tests it first.
bool Compensation_Manager::NeedsRepair() const {
    for (const LineCollection* lc : lineManager->lineCollections) {
        if (!lc || !lc->lineData) continue;
        const LineData& line = *lc->lineData;
        if (!line.trainExpandStatus || line.trainExpandStatus->size() < 4) return true;
        int64_t sum = 0;
        for (size_t k = 0; k < 4; ++k) {
            if ((*line.trainExpandStatus)[k] < 0) return true;
            sum += (*line.trainExpandStatus)[k];
        }
        if (sum != std::max(line.numOfTrain, 0)) return true;
    }
    return false;
}

void Compensation_Manager::RecoverExpandTrain() {
    if (!lineManager) return;
    if (NeedsRepair()) {
        std::string error;
        // A failed backup is logged and the repair still goes on.
        if (SaveBackup::Write(engine::Application::persistentDataPath(), "compensation",
                              engine::Engine::Get().LocalNowTicks(), &error)
                .empty() &&
            !error.empty())
            engine::Debug::Log("train length repair: the save files could not be backed up: " + error);
    }
    for (LineCollection* lc : lineManager->lineCollections) {
        if (!lc || !lc->lineData) continue;
        LineData& line = *lc->lineData;
        if (!line.trainExpandStatus || line.trainExpandStatus->size() < 4) {
            auto fresh = MakeArray<int32_t>(4);
            // Fits because this branch is reached only with fewer than four old counters.
            if (line.trainExpandStatus)
                std::copy(line.trainExpandStatus->begin(), line.trainExpandStatus->end(), fresh->begin());
            line.trainExpandStatus = std::move(fresh);
        }
        auto& s = *line.trainExpandStatus;
        int64_t sum = 0;
        for (size_t k = 0; k < 4; ++k) {
            s[k] = std::max(s[k], 0);
            sum += s[k];
        }
        const int64_t trains = std::max(line.numOfTrain, 0);
        // Trains without a length join the shortest group: 5 trains with counters 1, 1, 0, 0
        // become 4, 1, 0, 0.
        if (sum < trains) {
            s[0] += static_cast<int32_t>(trains - sum);
        } else {
            // Too many lengths counted: take them from the shortest trains first.
            int64_t excess = sum - trains;
            // With 4 trains and counters 2, 1, 3, 1 the excess is 3: slot 0 gives 2, slot 1 gives
            // 1, leaving 0, 0, 3, 1. The excess is at most the sum, so the loop brings it to zero.
            for (size_t k = 0; k < 4 && excess > 0; ++k) {
                const int64_t take = std::min<int64_t>(excess, s[k]);
                s[k] -= static_cast<int32_t>(take);
                excess -= take;
            }
        }
    }
    if (DataManager::instance) DataManager::instance->SaveAll();
}
