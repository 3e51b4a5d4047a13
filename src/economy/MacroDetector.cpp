#include "economy/MacroDetector.h"

#include "platform/Engine.h"
#include "platform/Registry.h"

void MacroDetector::Start() { priorTouchTime = engine::Engine::Get().LocalNowTicks(); }

void MacroDetector::ShowWarning() {
    if (warnObj) warnObj->SetActive(true);
}

void MacroDetector::DetectTouchAmount(int touchPerSecond) {
    if (touchPerSecond <= 30) {
        mtSeconds = 0;
    } else if (++mtSeconds >= 60) {
        ShowWarning();
    }
    if (touchPerSecond <= 50) {
        tmtSeconds = 0;
    } else if (++tmtSeconds >= 10) {
        ShowWarning();
    }
}

void MacroDetector::DetectInterval() {
    std::int64_t now = engine::Engine::Get().LocalNowTicks();
    // One tick is 100 ns, so a hundred of them make the 10-microsecond unit.
    std::int64_t i = (now - priorTouchTime) / 100;
    if (recordedIndex == 0) {
        intervalRecords[0] = i;
        recordedIndex = 1;
    } else if (i == intervalRecords[static_cast<size_t>(recordedIndex - 1)]) {
        intervalRecords[static_cast<size_t>(recordedIndex)] = i;
        ++recordedIndex;
        if (recordedIndex >= static_cast<int>(intervalRecords.size())) {
            ShowWarning();
            recordedIndex = 0;
        }
    } else {
        recordedIndex = 0;
    }
    priorTouchTime = now;
}

void MacroDetector::CloseDetectedWarn() {
    if (warnObj) warnObj->SetActive(false);
}

void MacroDetector::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "MacroDetector", index, warnObj);
    METRO_METHOD(reg, "MacroDetector", index, CloseDetectedWarn);
}
