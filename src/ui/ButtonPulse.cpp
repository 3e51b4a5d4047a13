/*
 * Swells a button once through a coroutine: Play notes the resting scale, Run changes the scale
 * frame by frame, and Restore puts the resting scale back when a pulse is cut short.
 */
#include "ui/ButtonPulse.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

void ButtonPulse::Play() {
    if (!gameObject->activeInHierarchy()) return;
    // Without this a second press would take the swollen size as the resting one, and the button
    // would stay larger.
    if (running_) Restore();
    base_ = gameObject->rect.localScale;
    running_ = StartCoroutine(Run());
}

void ButtonPulse::Restore() {
    if (running_) StopCoroutine(running_);
    running_ = {};
    gameObject->rect.localScale = base_;
}

// Hidden mid-pulse (the purchase closed its panel): back to the resting size at once.
void ButtonPulse::OnDisable() {
    if (running_) Restore();
}

engine::Routine ButtonPulse::Run() {
    const float length = 0.25f;
    float t = 0;
    while (t < length) {
        co_await engine::WaitForEndOfFrame{};
        t += static_cast<float>(engine::Time::deltaTime());
        // Half a sine wave: k goes from 1 to 1.12 at 0.125 seconds and back to 1, and the min
        // keeps a long frame from overshooting the end.
        float k = 1.0f + 0.12f * std::sin(std::min(t / length, 1.0f) * 3.14159265f);
        gameObject->rect.localScale = {base_.x * k, base_.y * k};
    }
    gameObject->rect.localScale = base_;
    running_ = {};
}
