#include "platform/ScrollRect.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/RectLayout.h"

namespace engine {

void ScrollRect::ScrollBy(float dx, float dy) {
    if (!content) return;
    // Sizes as laid out: a stretched view or content has a relative sizeDelta.
    RectLayout::Rect view, inner;
    RectLayout::Xform xf;
    RectLayout::Resolve(*gameObject, view, xf);
    inner = RectLayout::Local(content->rect, view);
    auto& c = content->rect;
    if (vertical) {
        float range = std::max(0.0f, inner.h - view.h);
        c.anchoredPosition.y = std::clamp(c.anchoredPosition.y + dy, 0.0f, range);
    }
    if (horizontal) {
        float range = std::max(0.0f, inner.w - view.w);
        c.anchoredPosition.x = std::clamp(c.anchoredPosition.x + dx, -range, 0.0f);
    }
    if (onScrolled) onScrolled();
}

void ScrollRect::Page(int direction) {
    if (!content || direction == 0) return;
    RectLayout::Rect view;
    RectLayout::Xform xf;
    RectLayout::Resolve(*gameObject, view, xf);
    RectLayout::Rect inner = RectLayout::Local(content->rect, view);
    float range = std::max(0.0f, inner.h - view.h);
    auto& c = content->rect;
    float step = view.h * 0.8f * static_cast<float>(direction > 0 ? 1 : -1);
    c.anchoredPosition.y = std::clamp(c.anchoredPosition.y + step, 0.0f, range);
    if (onScrolled) onScrolled();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!content || !enabled) return;
    ScrollBy(horizontal ? e.canvasDelta.x : 0, vertical ? e.canvasDelta.y : 0);
    if (vertical || horizontal) e.scrolled = true;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!enabled) return;
    float step = scrollSensitivity;
    // The wheel scrolls down the list: content moves up. A horizontal-only view takes the wheel too.
    if (vertical) ScrollBy(0, -e.scrollDelta.y * step);
    else if (horizontal) ScrollBy((e.scrollDelta.y + e.scrollDelta.x) * step, 0);
}

}  // namespace engine
