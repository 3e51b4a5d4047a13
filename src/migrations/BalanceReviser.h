#pragma once
#include <cstdint>
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

class BankManager;
class BankSpecialManager;
class CompanyReputationManager;
class DataManager;
class DriversManager;
class LineManager;
namespace engine {
class Registry;
}

// Rebuilds an old state once, after a balance change made old states too rich: empties the
// bank, cuts the money by how far the player has come, recomputes passengers, passenger limit,
// income per second and reputation from what was bought, and reports what changed.
class BalanceReviser : public engine::Behaviour {
public:
    LineManager* lineManager = nullptr;
    DriversManager* driversManager = nullptr;
    CompanyReputationManager* companyReputationManager = nullptr;
    // Their quick withdrawal empties every account.
    BankManager* bankManager = nullptr;
    BankSpecialManager* bankSpecialManager = nullptr;
    // The holders of the bank and rent records until their managers are in the scene.
    DataManager* dataManager = nullptr;
    engine::GameObject* RevisedMenu = nullptr;
    engine::Text* revisedLogText = nullptr;

    void Register(engine::Registry& reg, int index = -1);

    bool IsRevised() const;
    void SetIsRevised(bool value);

    void Revise();
    void CloseRevisedMenu();

    // The report of the last revision.
    const std::string& Log() const { return log; }

private:
    void WithdrawBank();
    void ReduceMoney();
    void RecountPassengers();
    void RecountPassengerLimit();
    void ClearTimeIncomeAndRent();
    void ConvertConnectionRewards();
    void RecountReputation();
    static std::uint64_t GetSumOfIncreasing(std::uint64_t amount, std::uint64_t initialTerm, std::uint64_t difference);

    std::string log;
};
