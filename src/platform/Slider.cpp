#include "platform/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetValueWithoutNotify(float v) {
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    value_ = v;
}

void Slider::SetValue(float v) {
    float old = value_;
    SetValueWithoutNotify(v);
    if (value_ != old) {
        auto copy = onValueChanged;
        for (auto& f : copy) f(value_);
    }
}

}  // namespace engine
