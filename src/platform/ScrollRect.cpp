#include "platform/ScrollRect.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace engine {

void ScrollRect::ScrollBy(float dx, float dy) {
    if (!content) return;
    auto& view = gameObject->rect.sizeDelta;
    auto& c = content->rect;
    if (vertical) {
        float range = std::max(0.0f, c.sizeDelta.y - view.y);
        c.anchoredPosition.y = std::clamp(c.anchoredPosition.y + dy, 0.0f, range);
    }
    if (horizontal) {
        float range = std::max(0.0f, c.sizeDelta.x - view.x);
        c.anchoredPosition.x = std::clamp(c.anchoredPosition.x + dx, -range, 0.0f);
    }
}

}  // namespace engine
