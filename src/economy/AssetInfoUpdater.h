#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}

class TimeMoneyManager;

// Keeps the four asset texts of the main screen (money, passengers, money per touch,
// income per second) in step with every change.
class AssetInfoUpdater : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    METRO_CLASS_VALUE(AssetInfoUpdater, AssetInfoUpdater*, instance, nullptr);

    AssetInfoUpdater();
    ~AssetInfoUpdater() override;

    engine::Text* moneyText = nullptr;
    engine::Text* touchMoneyText = nullptr;
    engine::Text* showTimePerMoneyText = nullptr;
    engine::Text* passengerText = nullptr;
    TimeMoneyManager* timeMoneyManager = nullptr;

    void UpdateMoneyText();
    void UpdatePassengerText();
    void UpdateTouchMoneyText();
    void UpdateTimeMoneyText();

    void Start() override;

private:
    // Reused so that a refresh on every touch does not allocate.
    std::string low_, high_, low2_, high2_;
    bool overflowLogged_ = false;
};
