#pragma once
#include "platform/Behaviour.h"

class MessageManager;
class condition_Sanitory_Controller;

// The sanitary inspector's visits every 180-360 seconds: a dirty subway pays a fine, a clean
// one gets a bonus, an ordinary one hears nothing. Runs whatever the settings.
class Inspect_Sanitory_Controller : public engine::Behaviour {
public:
    MessageManager* messageManager = nullptr;
    ::condition_Sanitory_Controller* condition_Sanitory_Controller = nullptr;
    int clearTime = 40;

    void Start() override;
    // One visit: looks at the condition now, settles 4 seconds later.
    void Visit();

private:
    engine::Routine Inspections();
    engine::Routine Settle(bool fine);
};
