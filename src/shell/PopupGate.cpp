#include "shell/PopupGate.h"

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
    // The timed popups ask every second while one waits unanswered; the answer holds until
    // something in the scene is shown, hidden or made.
    static uint64_t askedAt = 0;
    static bool answer = false;
    const uint64_t now = engine::GameObject::treeVersion();
    if (askedAt != now || askedAt == 0) {
        answer = Look();
        askedAt = now;
    }
    return answer;
}

bool PopupGate::Look() {
    const engine::GameObject& root = engine::Engine::Get().root();
    if (AnyShown(root.Find("Canvas/Popups"))) return true;
    // The message layer's popup and confirmation; its toast never holds anything back.
    for (const char* path : {"Canvas/Messages/PopUp", "Canvas/Messages/CommonCheck"})
        if (const engine::GameObject* o = root.Find(path); o && Shown(*o)) return true;
    return false;
}

bool PopupGate::WindowOpen() { return Busy() || AnyShown(engine::Engine::Get().root().Find("Canvas/Panels")); }
