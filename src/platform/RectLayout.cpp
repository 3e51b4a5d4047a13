#include "platform/RectLayout.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"

namespace engine {

RectLayout::Rect RectLayout::Rect::Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

RectLayout::Rect RectLayout::Xform::Apply(const Rect& r) const {
    Vector2 a = Apply(Vector2{r.x, r.y});
    Vector2 b = Apply(Vector2{r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

RectLayout::Rect RectLayout::Local(const RectTransform& rt, const Rect& p) {
    float ax0 = p.x + p.w * rt.anchorMin.x, ax1 = p.x + p.w * rt.anchorMax.x;
    float ay0 = p.y + p.h * rt.anchorMin.y, ay1 = p.y + p.h * rt.anchorMax.y;
    float w = (ax1 - ax0) + rt.sizeDelta.x;
    float h = (ay1 - ay0) + rt.sizeDelta.y;
    // The pivot sits at the anchors' reference point plus the anchored position.
    float px = ax0 + (ax1 - ax0) * rt.pivot.x + rt.anchoredPosition.x;
    float py = ay0 + (ay1 - ay0) * rt.pivot.y + rt.anchoredPosition.y;
    return {px - rt.pivot.x * w, py - rt.pivot.y * h, w, h};
}

RectLayout::Xform RectLayout::Child(const Xform& parent, const RectTransform& rt, const Rect& local) {
    float pvx = local.x + rt.pivot.x * local.w;
    float pvy = local.y + rt.pivot.y * local.h;
    Xform out;
    out.sx = parent.sx * rt.localScale.x;
    out.sy = parent.sy * rt.localScale.y;
    out.ox = parent.ox + parent.sx * pvx * (1 - rt.localScale.x);
    out.oy = parent.oy + parent.sy * pvy * (1 - rt.localScale.y);
    return out;
}

void RectLayout::Resolve(const GameObject& o, Rect& local, Xform& xf) {
    std::vector<const GameObject*> chain;
    for (const GameObject* g = &o; g; g = g->parent()) chain.push_back(g);
    Rect parentRect;  // the scene root: a point at the origin
    Xform parentXf;
    // chain.back() is the root, which is not laid out itself.
    for (size_t i = chain.size() - 1; i-- > 0;) {
        const GameObject* g = chain[i];
        Rect r = Local(g->rect, parentRect);
        Xform x = Child(parentXf, g->rect, r);
        parentRect = r;
        parentXf = x;
    }
    if (chain.size() == 1) {
        local = {};
        xf = {};
        return;
    }
    local = parentRect;
    xf = parentXf;
}

RectLayout::Rect RectLayout::World(const GameObject& o) {
    Rect local;
    Xform xf;
    Resolve(o, local, xf);
    return xf.Apply(local);
}

}  // namespace engine
