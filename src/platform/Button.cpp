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

void Button::Click() {
    if (!CanReact() || !gameObject->activeInHierarchy()) return;
    RunAll(onClick);
}

void Button::PointerDown() {
    if (!CanReact() || !gameObject->activeInHierarchy()) return;
    pressed = true;
    RunAll(onPointerDown);
}

void Button::PointerUp() {
    if (!pressed) return;
    pressed = false;
    RunAll(onPointerUp);
}

}  // namespace engine
