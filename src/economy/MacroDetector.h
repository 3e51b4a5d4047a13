#pragma once
#include <array>
#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace engine {
class Registry;
}

// Watches for automated touching: too many touches a second for too long, or a long run of
// touches at exactly the same interval, brings up the warning panel.
class MacroDetector : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    engine::GameObject* warnObj = nullptr;

    // The per-second tests: more than 30 touches for 60 seconds in a row, or more than 50 for 10.
    void DetectTouchAmount(int touchPerSecond);
    // The interval test, once per touch.
    void DetectInterval();
    // The warning panel's close control.
    void CloseDetectedWarn();

    void Start() override;

private:
    void ShowWarning();

    std::int64_t priorTouchTime = 0;  // local time, .NET ticks
    // Intervals in units of 10 microseconds; 64-bit so a long pause cannot wrap into a match.
    std::array<std::int64_t, 100> intervalRecords{};
    int recordedIndex = 0;
    int tmtSeconds = 0;
    int mtSeconds = 0;
};
