#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/PointerHandler.h"

namespace engine {

class GameObject;

// A scroll view: clips its children and moves `content` with wheel or drag.
class ScrollRect : public Component, public PointerHandler {
public:
    bool vertical = true;
    bool horizontal = false;
    GameObject* content = nullptr;
    float scrollSensitivity = 40;  // canvas units per wheel notch
    // Runs after every move of the content (a scroll bar follows it).
    std::function<void()> onScrolled;
    // Moves the content by a drag/wheel delta in canvas units, within its bounds.
    void ScrollBy(float dx, float dy);
    // Moves the content a view's height (less a little overlap) up (-1) or down (+1), also
    // while dragging is switched off: buttons can still reach every entry.
    void Page(int direction);

    unsigned HandledKinds() const override { return InitializePotentialDrag | BeginDrag | Drag | EndDrag | Scroll; }
    void OnDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
};

}  // namespace engine
