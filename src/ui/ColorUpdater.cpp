/*
 * Runs a colouring action in a coroutine that waits 0.1 seconds before each call, so the first
 * recolouring comes a tenth of a second after the start.
 */
#include "ui/ColorUpdater.h"

#include "platform/Engine.h"

void ColorUpdater::StartUpdateButtonColor(ButtonColorUpdate colorUpdate) {
    updateButtonColor = StartCoroutine(UpdateButtonColor(std::move(colorUpdate)));
}

void ColorUpdater::StartUpdateButtonColor(ButtonColorUpdateLine colorUpdateLine, int line) {
    StartUpdateButtonColor([f = std::move(colorUpdateLine), line] { f(line); });
}

void ColorUpdater::StopUpdateButtonColor() {
    if (updateButtonColor) StopCoroutine(updateButtonColor);
    // Cleared so that a second stop finds no loop.
    updateButtonColor = {};
}

engine::Routine ColorUpdater::UpdateButtonColor(ButtonColorUpdate colorUpdate) {
    while (true) {
        co_await engine::WaitForSeconds{0.1};
        colorUpdate();
    }
}
