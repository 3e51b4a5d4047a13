#pragma once
#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"
#include "platform/Text.h"
#include "state/CompanyData.h"

namespace engine {
class Registry;
}

class TimeMoneyManager;
class UpdateDisplay;

// Turns the reputation total into the revenue percentage (100 to 300) that multiplies both
// incomes, keeps the touch-money chain (touch base, randomised base, money per touch) in step
// with the passengers, and fills the reputation panel. Holds the company record.
class CompanyReputationManager : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    METRO_CLASS_VALUE(CompanyReputationManager, CompanyReputationManager*, instance, nullptr);

    CompanyReputationManager();
    ~CompanyReputationManager() override;

    engine::Text* Additional_Touch = nullptr;
    engine::Text* Total_Reputation = nullptr;
    std::shared_ptr<CompanyData> companyData = std::make_shared<CompanyData>();
    // Designer settings (data/economy.json): percentage points per interval of reputation.
    int revenueMagnificationInterval = 1;
    int reputationInterval = 100;  // never 0
    TimeMoneyManager* timeMoneyManager = nullptr;
    UpdateDisplay* reputationConditionUpdateDisplay = nullptr;

    int ReputationValue() const { return companyData->reputationTotalValue; }
    // Stores the total, then recomputes the percentage, the touch chain and the panel.
    void ReputationValue(int value);
    int revenueMagnification() const { return companyData->additionalPercentage; }
    void revenueMagnification(int value) { companyData->additionalPercentage = value; }

    void UpdateText();
    void RenewReputation();
    void RenewPassengerBase();
    void RenewPassengerRandom();
    void RenewPassengerMoney();

    void Start() override;

private:
    void CalculateReputation();

    std::string low1_, high1_, low2_, high2_;
};
