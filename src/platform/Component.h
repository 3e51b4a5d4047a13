#pragma once

namespace engine {

class GameObject;

// Anything attached to a scene object: widgets and behaviours alike.
class Component {
public:
    virtual ~Component() = default;
    GameObject* gameObject = nullptr;
    // A disabled component is drawn or run as if absent (the engine's `enabled`).
    bool enabled = true;
};

}  // namespace engine
