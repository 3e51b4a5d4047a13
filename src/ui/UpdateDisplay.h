#pragma once
#include <functional>
#include <vector>

#include "platform/Behaviour.h"

// Multicast refresh action: run in the order added; only ever added to.
using OnEnableUpdate = std::vector<std::function<void()>>;

// Placed on a panel: runs its refresh actions once when the panel is shown and every
// 0.1 seconds while it stays shown.
class UpdateDisplay : public engine::Behaviour {
public:
    OnEnableUpdate onEnable;
    OnEnableUpdate onEnableUpdate;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine UpdateContents();
    engine::Coroutine updateContents;
};
