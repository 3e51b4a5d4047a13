#pragma once
#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"
#include "platform/PointerHandler.h"
#include "platform/Vector2.h"

// Placed on buttons inside scroll views: passes drags on to the scroll views above it, so
// the list scrolls even when the finger started on a button, and tells hold-to-buy when the
// finger has moved far enough to be scrolling.
class EventTriggerEx : public engine::Behaviour, public engine::PointerHandler {
public:
    METRO_CLASS_VALUE(EventTriggerEx, bool, isScroll, false);
    // The trigger's own entries (what the scene hooks to a press).
    std::vector<std::function<void()>> onPointerDown;
    std::vector<std::function<void()>> onInitializePotentialDrag;

    unsigned HandledKinds() const override {
        return PointerDown | InitializePotentialDrag | BeginDrag | Drag | EndDrag;
    }
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    void Forward(Kind kind, engine::PointerEventData& e);
    engine::Vector2 initialPosition;
};
