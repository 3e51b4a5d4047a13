#pragma once
#include <functional>

#include "platform/Behaviour.h"

// Button colouring action of a purchase panel.
using ButtonColorUpdate = std::function<void()>;
// Colouring action that takes the line it colours.
using ButtonColorUpdateLine = std::function<void(int line)>;

// Re-runs one colouring action every 0.1 seconds while a purchase panel is open. Only the
// most recent loop is held; starting another does not stop the first.
class ColorUpdater : public engine::Behaviour {
public:
    void StartUpdateButtonColor(ButtonColorUpdate colorUpdate);
    void StartUpdateButtonColor(ButtonColorUpdateLine colorUpdateLine, int line);
    void StopUpdateButtonColor();

private:
    engine::Routine UpdateButtonColor(ButtonColorUpdate colorUpdate);
    engine::Coroutine updateButtonColor;
};
