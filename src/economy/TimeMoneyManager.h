#pragma once
#include <cstdint>
#include <functional>

#include "economy/LargeVariable.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/DateTime.h"

namespace engine {
class Registry;
}

class MyAsset;
class CompanyReputationManager;
class LevelManager;
class ItemManager;

// Turns the base income per second into the income actually paid (reputation, level and
// colour card multiply it), pays it every half second and, at start, pays a capped share of
// what the company earned while the game was closed.
class TimeMoneyManager : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    int maxRewardTime = 7200;
    engine::GameObject* offlineRevenueReport = nullptr;
    engine::Text* revenueReportText = nullptr;
    MyAsset* myAsset = nullptr;
    CompanyReputationManager* companyReputationManager = nullptr;
    LevelManager* levelManager = nullptr;
    ItemManager* itemManager = nullptr;
    // The colour card's time-income factor; 1 while no card is active or the item cards are
    // not in the scene. The item cards set it when they join.
    std::function<std::uint64_t()> colorCardTMFactor;

    // Income per second times the revenue percentage. May throw OverflowException.
    LargeVariable mediumTimeMoney() const;
    // What each half-second pass pays and what the income text shows. May throw OverflowException.
    LargeVariable finalTimeMoney() const;
    DateTime recentConnectedTime() const;
    void recentConnectedTime(const DateTime& value);

    // The report panel's confirm button.
    void ConfirmReport();
    void SetRecentConnectedTime();

    void Start() override;

    // One pass of the income loop: pays finalTimeMoney once. An overflow pays nothing and the
    // loop goes on (noted once in the log).
    void PayTimeMoney();

    // The level's and the colour card's factors as the income uses them (1 when absent).
    float LevelMagnification() const;
    std::uint64_t CardFactor() const;

private:
    std::uint64_t revenueMagnification() const;
    void ProvideOfflineRevenue();
    engine::Routine TimeEarning();

    bool overflowLogged_ = false;
    // The last income worked out and what it was worked out from: the multiplies are pure, so
    // the same inputs give the same income bit for bit, and most passes find nothing changed.
    struct IncomeMemo {
        bool valid = false;
        LargeVariable perSecond;
        std::uint64_t revenue = 0;
        std::uint32_t levelBits = 0;
        std::uint64_t card = 0;
        LargeVariable income;
    };
    mutable IncomeMemo incomeMemo_;
};
