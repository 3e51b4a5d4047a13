#include "ui/PopupGate.h"

#include <array>
#include <cstdint>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"

namespace {
// A shown node that draws something is an open popup; a bare holder (the sounds, a group of
// windows) counts only through what it holds.
bool Shown(const engine::GameObject& o) {
    if (!o.activeSelf()) return false;
    if (o.GetComponent<engine::Image>()) return true;
    for (const auto& c : o.children())
        if (Shown(*c)) return true;
    return false;
}
}  // namespace

bool PopupGate::AnyShown(const engine::GameObject* layer) {
    if (!layer || !layer->activeSelf()) return false;
    for (const auto& c : layer->children())
        if (Shown(*c)) return true;
    return false;
}

bool PopupGate::Busy() {
    // The timed popups ask every second while one waits unanswered; the answer holds while
    // nothing changes under the layers it looks at.
    static uint64_t shape = 0;
    static std::array<const engine::GameObject*, 3> layers{};
    static std::array<uint64_t, 3> seen{};
    static bool known = false, answer = false;
    if (shape != engine::GameObject::shapeVersion()) {
        const engine::GameObject& root = engine::Engine::Get().root();
        layers = {root.Find("Canvas/Popups"), root.Find("Canvas/Messages/PopUp"),
                  root.Find("Canvas/Messages/CommonCheck")};
        shape = engine::GameObject::shapeVersion();
        known = false;
    }
    std::array<uint64_t, 3> now{};
    for (size_t i = 0; i < layers.size(); ++i) now[i] = layers[i] ? layers[i]->version() : 0;
    if (!known || now != seen) {
        // The message layer's popup and confirmation count; its toast never holds anything back.
        answer = AnyShown(layers[0]) || (layers[1] && Shown(*layers[1])) || (layers[2] && Shown(*layers[2]));
        seen = now;
        known = true;
    }
    return answer;
}

bool PopupGate::WindowOpen() { return Busy() || AnyShown(engine::Engine::Get().root().Find("Canvas/Panels")); }
