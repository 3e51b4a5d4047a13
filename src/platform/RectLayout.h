#pragma once
#include "platform/RectTransform.h"
#include "platform/Vector2.h"

namespace engine {

class GameObject;

// Where objects end up on the canvas: resolves anchors, pivot, size and scale down the
// tree. The renderer and the pointer events share it, so what is drawn is what is hit.
class RectLayout {
public:
    // An axis-aligned rectangle in canvas units, origin bottom-left, y up.
    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;
        bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
        Rect Intersect(const Rect& o) const;
    };
    // Maps an object's own space to the canvas: canvas = offset + scale * local.
    struct Xform {
        float ox = 0, oy = 0, sx = 1, sy = 1;
        Vector2 Apply(Vector2 p) const { return {ox + sx * p.x, oy + sy * p.y}; }
        Rect Apply(const Rect& r) const;
    };

    // The rectangle a transform gives inside a parent rectangle (before any scaling).
    static Rect Local(const RectTransform& rt, const Rect& parent);
    // The child's space: its parent's space scaled about the child's pivot.
    static Xform Child(const Xform& parent, const RectTransform& rt, const Rect& local);
    // The object's rectangle on the canvas, through every ancestor (the scene root is a point
    // at the origin, the canvas sits in it).
    static Rect World(const GameObject& o);
    // The object's rectangle in its own space and the space's mapping to the canvas.
    static void Resolve(const GameObject& o, Rect& local, Xform& xf);
};

}  // namespace engine
