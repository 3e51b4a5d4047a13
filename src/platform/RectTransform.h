#pragma once
#include "platform/Vector2.h"

namespace engine {

// Where an object sits inside its parent's rectangle, in canvas units (y up, like the engine).
struct RectTransform {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 localScale{1, 1};
    float rotation = 0;  // degrees, counter-clockwise
};

}  // namespace engine
