#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace engine {

// Handle of a started routine; empty when none. Stopping an ended routine does nothing.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

// Base of every manager and controller: lifecycle hooks and routines that belong to it.
// Its routines stop when its object is hidden or destroyed, as in the engine.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Creation step. Only the start-up manager may touch the game state here.
    virtual void Awake() {}
    // Runs each time the object becomes active (after Awake for objects active at creation).
    virtual void OnEnable() {}
    // Runs each time the object stops being active.
    virtual void OnDisable() {}
    // Start step, run once in the scene's fixed start order.
    virtual void Start() {}

    // Starts a routine owned by this behaviour; it runs at once up to its first wait.
    // Refused (empty handle, log line) while the object is inactive, as the engine does.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine& c);
    void StopAllCoroutines();

    bool isActiveAndEnabled() const;

    // Whether Awake/Start already ran (the scene drives them).
    bool awoken = false;
    bool started = false;
};

}  // namespace engine
