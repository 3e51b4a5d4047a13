#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

namespace engine {

// A picture (or a plain tinted rectangle when `sprite` is empty).
class Image : public Component {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial };
    Color color;
    std::string sprite;    // art file under data/art, e.g. "ui/panel.svg"
    float fillAmount = 1;  // 0..1, used with a fill method
    FillMethod fillMethod = FillMethod::None;
    bool preserveAspect = false;
    bool raycastTarget = true;  // takes touches (and stops them reaching what lies below)
    float cornerRadius = 0;     // rounded rectangle when drawn without a picture
};

}  // namespace engine
