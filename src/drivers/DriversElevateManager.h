#pragma once
#include <cstdint>
#include <vector>

#include "economy/LargeVariable.h"
#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/ClassStatics.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}

class MessageManager;
class DriversManager;
class SalaryPay_Controller;

// Promotion of drivers to the next grade in batches, for a fee of a thousand times their
// salary each: the dialog chooses how many, confirming pays and moves them up.
class DriversElevateManager : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    MessageManager* messageManager = nullptr;
    DriversManager* drivers_Manager = nullptr;
    SalaryPay_Controller* salaryPay_Controller = nullptr;
    engine::GameObject* ElevateDriversCheck_Menu = nullptr;
    engine::Text* driverRank_text = nullptr;
    engine::Text* numOfElevate_text = nullptr;
    engine::Text* elevatePrice_text = nullptr;
    engine::Text* addPay_text = nullptr;
    engine::Text* addPS_text = nullptr;
    std::vector<engine::Button*> elevateButtons;

    // The pending promotion. The fee and the added passengers are big amounts: a large batch
    // of high grades passes what one 64-bit number holds.
    METRO_CLASS_VALUE(DriversElevateManager, int, Rank, 0);
    METRO_CLASS_VALUE(DriversElevateManager, int, NumofDriver, 0);
    METRO_CLASS_VALUE(DriversElevateManager, LargeVariable, TotalPrice);
    METRO_CLASS_VALUE(DriversElevateManager, LargeVariable, AddedPay);
    METRO_CLASS_VALUE(DriversElevateManager, LargeVariable, AddedPs);

    // Grades that can be promoted (the top grade cannot).
    static constexpr int kPromotableGrades = 10;
    static constexpr std::uint64_t kFeePerSalary = 1000;

    void PressKey(int driverCode);
    void PressKey_Num(int nKey);
    void PressKey_CheckMenu(int nKey);

private:
    void Reset();
    void EnableButtons(bool on);
};
