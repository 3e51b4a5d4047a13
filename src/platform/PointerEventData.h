#pragma once
#include "platform/Vector2.h"

namespace engine {

// One pointer event as the handlers see it. `position` and `delta` are in screen pixels of the
// game area (origin bottom-left), as the engine's events give them; `canvasPosition` and
// `canvasDelta` are the same in canvas units.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 canvasPosition;
    Vector2 canvasDelta;
    Vector2 scrollDelta;  // wheel steps, y up
    bool dragging = false;
    // Set by a scroll view that moved its content for this drag: the press is then no click.
    bool scrolled = false;
};

}  // namespace engine
