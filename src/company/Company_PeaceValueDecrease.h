#pragma once
#include "platform/Behaviour.h"

class Company_Peace_Controller;

// Lowers the safety value by itself at random intervals, faster as the network grows; never
// below -100. Runs whatever the settings.
class Company_PeaceValueDecrease : public engine::Behaviour {
public:
    int waitTime = 0;
    Company_Peace_Controller* peace_Controller = nullptr;

    void Start() override;

private:
    engine::Routine Decrease();
    static int DrawWait();
    static int DrawFall();
};
