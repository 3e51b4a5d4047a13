#pragma once
#include <functional>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"

namespace engine {

// A horizontal slider; also used as a progress bar when not interactable.
class Slider : public Component {
public:
    float minValue = 0, maxValue = 1;
    bool interactable = true;
    bool wholeNumbers = false;
    Color fillColor = {0.3f, 0.6f, 1.0f, 1};
    std::vector<std::function<void(float)>> onValueChanged;

    float value() const { return value_; }
    // Clamps to the range and tells the listeners when the value changed.
    void SetValue(float v);
    // Sets without telling anyone (the engine's SetValueWithoutNotify).
    void SetValueWithoutNotify(float v);

private:
    float value_ = 0;
};

}  // namespace engine
