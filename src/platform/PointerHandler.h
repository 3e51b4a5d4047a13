#pragma once
#include "platform/PointerEventData.h"

namespace engine {

// Implemented by components that take pointer events (scroll views, event triggers). The
// event system sends each kind to the nearest object, from the one under the pointer
// upwards, that has a component handling it, and to every such component on that object.
class PointerHandler {
public:
    enum Kind : unsigned {
        PointerDown = 1u << 0,
        PointerUp = 1u << 1,
        PointerClick = 1u << 2,
        InitializePotentialDrag = 1u << 3,
        BeginDrag = 1u << 4,
        Drag = 1u << 5,
        EndDrag = 1u << 6,
        Scroll = 1u << 7,
    };
    virtual ~PointerHandler() = default;
    // The kinds this handler takes (a mask of Kind).
    virtual unsigned HandledKinds() const = 0;

    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}

    // Sends one kind of event to this handler.
    void Dispatch(Kind kind, PointerEventData& e);
};

}  // namespace engine
