/*
 * Passes drag events up to the enabled handlers on the ancestors and keeps the shared isScroll
 * flag. OnBeginDrag stores the start, OnDrag raises the flag once the finger is far enough from
 * it, and OnEndDrag lowers it.
 */
#include "ui/EventTriggerEx.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

using namespace engine;

void EventTriggerEx::Forward(Kind kind, PointerEventData& e) {
    if (!gameObject) return;
    // Every handler of this kind on every ancestor, nearest first.
    for (GameObject* g = gameObject->parent(); g; g = g->parent()) {
        for (auto& c : g->components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->enabled && (h->HandledKinds() & kind)) h->Dispatch(kind, e);
        }
    }
}

void EventTriggerEx::OnPointerDown(PointerEventData&) {
    // A copy is walked, so an entry may change the list while it runs.
    auto copy = onPointerDown;
    for (auto& f : copy) f();
}

void EventTriggerEx::OnInitializePotentialDrag(PointerEventData& e) {
    Forward(InitializePotentialDrag, e);
    auto copy = onInitializePotentialDrag;
    for (auto& f : copy) f();
}

void EventTriggerEx::OnBeginDrag(PointerEventData& e) {
    Forward(BeginDrag, e);
    initialPosition = e.position;
}

void EventTriggerEx::OnDrag(PointerEventData& e) {
    Forward(Drag, e);
    // The limit is 36 px on a screen 720 px high. Moving back towards the start does not lower the
    // flag.
    if (Vector2::Distance(initialPosition, e.position) > 0.05f * static_cast<float>(Screen::height())) isScroll = true;
}

void EventTriggerEx::OnEndDrag(PointerEventData& e) {
    Forward(EndDrag, e);
    isScroll = false;
}
