#pragma once
#include "platform/Behaviour.h"

class BalanceReviser;
class DataConverter;
class DataManager;

// The start-up manager: when the scene is created, before any start step, it loads both
// save files (or sets up a new game) and runs the one-time legacy conversion and balance
// revision that the state may still need.
class GetData : public engine::Behaviour {
public:
    DataConverter* dataConverter = nullptr;
    DataManager* dataManager = nullptr;
    BalanceReviser* balanceReviser = nullptr;

    void Awake() override;
};
