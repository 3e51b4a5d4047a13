#include "shell/ContentSizeFitter.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/RectLayout.h"
#include "platform/ScrollRect.h"

using namespace engine;

void ContentSizeFitter::Fit() {
    GameObject* content = gameObject;
    if (!content) return;
    bool horizontal = false, vertical = true;
    if (auto* parent = content->parent())
        if (auto* s = parent->GetComponent<ScrollRect>()) {
            horizontal = s->horizontal;
            vertical = s->vertical || !s->horizontal;
        }
    RectLayout::Rect local;
    RectLayout::Xform xf;
    RectLayout::Resolve(*content, local, xf);
    float minY = local.y + local.h, maxX = local.x;
    bool any = false;
    for (auto& c : content->children()) {
        if (!c->activeSelf()) continue;
        RectLayout::Rect r = RectLayout::Local(c->rect, local);
        minY = std::min(minY, r.y);
        maxX = std::max(maxX, r.x + r.w);
        any = true;
    }
    if (!any) return;
    auto& rt = content->rect;
    // Only the axis the view scrolls along; a stretched axis keeps following its parent.
    if (vertical && rt.anchorMin.y == rt.anchorMax.y)
        rt.sizeDelta.y = std::max(0.0f, local.y + local.h - minY + padding);
    if (horizontal && rt.anchorMin.x == rt.anchorMax.x) rt.sizeDelta.x = std::max(0.0f, maxX - local.x + padding);
}
