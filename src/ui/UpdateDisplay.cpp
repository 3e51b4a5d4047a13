#include "ui/UpdateDisplay.h"

#include "platform/Engine.h"

void UpdateDisplay::OnEnable() {
    for (size_t i = 0; i < onEnable.size(); ++i) onEnable[i]();
    if (!onEnableUpdate.empty()) updateContents = StartCoroutine(UpdateContents());
}

void UpdateDisplay::OnDisable() {
    if (updateContents) StopCoroutine(updateContents);
    updateContents = {};
}

engine::Routine UpdateDisplay::UpdateContents() {
    while (true) {
        co_await engine::WaitForSeconds{0.1};
        // The list is read at every tick: actions added meanwhile run from now on.
        for (size_t i = 0; i < onEnableUpdate.size(); ++i) onEnableUpdate[i]();
    }
}
