#pragma once
#include <functional>
#include <vector>

#include "platform/ClassStatics.h"
#include "platform/Component.h"

namespace engine {

// A pressable control. `enabled` (component) and `interactable` both must hold for it to
// react; press and release reach hold-to-buy handlers, click fires on release inside.
class Button : public Component {
public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;
    std::vector<std::function<void()>> onPointerDown;
    std::vector<std::function<void()>> onPointerUp;
    bool pressed = false;  // for the pressed look
    // The button the player pressed or clicked last, while it exists: purchase feedback
    // shows at it.
    METRO_CLASS_VALUE(Button, Button*, lastPressed, nullptr);
    ~Button() override;

    bool CanReact() const { return enabled && interactable; }
    void Click();
    void PointerDown();
    void PointerUp();
};

}  // namespace engine
