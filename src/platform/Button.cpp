#include "platform/Button.h"

#include "platform/GameObject.h"

namespace engine {

namespace {
void RunAll(const std::vector<std::function<void()>>& list) {
    // Copy: a handler may rebuild the list (scene reload).
    auto copy = list;
    for (auto& f : copy) f();
}
}  // namespace

Button::~Button() {
    if (lastPressed == this) lastPressed = nullptr;
}

void Button::Click() {
    if (!CanReact() || !gameObject->activeInHierarchy()) return;
    lastPressed = this;
    RunAll(onClick);
}

void Button::PointerDown() {
    if (!CanReact() || !gameObject->activeInHierarchy()) return;
    pressed = true;
    lastPressed = this;
    RunAll(onPointerDown);
}

void Button::PointerUp() {
    if (!pressed) return;
    pressed = false;
    RunAll(onPointerUp);
}

}  // namespace engine
