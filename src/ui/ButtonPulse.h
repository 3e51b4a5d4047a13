#pragma once
#include "platform/Behaviour.h"
#include "platform/Vector2.h"

// Put on a button that just bought something: it swells by an eighth and settles back in a
// quarter second. It lives on the button's object, so it ends with it.
class ButtonPulse : public engine::Behaviour {
public:
    void Play();
    void OnDisable() override;

private:
    engine::Routine Run();
    void Restore();

    engine::Coroutine running_;
    engine::Vector2 base_{1, 1};
};
