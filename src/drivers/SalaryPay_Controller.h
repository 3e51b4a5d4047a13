#pragma once
#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}

class MessageManager;
class DriversManager;

// Pays every hired driver's salary each 300 seconds of play. The countdown is saved, so the
// period runs on across launches; a company that cannot pay ends with no money.
class SalaryPay_Controller : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    static constexpr int kPeriod = 300;

    // The salary total; the high part is used only when the total passes what one 64-bit
    // amount can hold.
    METRO_CLASS_VALUE(SalaryPay_Controller, std::uint64_t, totalPayLow, 0);
    METRO_CLASS_VALUE(SalaryPay_Controller, std::uint64_t, totalPayHigh, 0);

    MessageManager* messageManager = nullptr;
    DriversManager* driversManager = nullptr;
    engine::Text* timeleft_Text = nullptr;

    int salaryTimer() const;
    void setSalaryTimer(int value);

    void Start() override;
    void CalculateSalary();
    void PaySalary();

private:
    engine::Routine SalaryTimer();
    void ShowTimeLeft();
};
