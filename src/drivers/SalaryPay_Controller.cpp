#include "drivers/SalaryPay_Controller.h"

#include <string>

#include "drivers/DriversManager.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "platform/ClassStatics.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/StateRepairs.h"
#include "ui/MessageManager.h"

int SalaryPay_Controller::salaryTimer() const {
    return driversManager && driversManager->driverData ? driversManager->driverData->salaryTimer : 0;
}

void SalaryPay_Controller::setSalaryTimer(int value) {
    if (driversManager && driversManager->driverData) driversManager->driverData->salaryTimer = value;
}

void SalaryPay_Controller::Start() {
    // A countdown longer than the period can only come from a damaged save.
    if (salaryTimer() > kPeriod) {
        StateRepairs::Note("salary: saved countdown " + std::to_string(salaryTimer()) +
                           " s is longer than the period; using " + std::to_string(kPeriod) + " s");
        setSalaryTimer(kPeriod);
    }
    CalculateSalary();
    ShowTimeLeft();
    StartCoroutine(SalaryTimer());
}

void SalaryPay_Controller::CalculateSalary() {
    // Summed wide: a total past 2^64 is carried into the high part instead of wrapping round
    // to a small salary.
    __extension__ typedef unsigned __int128 u128;
    u128 total = 0;
    if (driversManager)
        for (int g = 0; g < DriversManager::kGrades; ++g) {
            int n = driversManager->Count(g);
            if (n > 0)
                total += static_cast<u128>(DriversManager::pay_Drivers[static_cast<size_t>(g)]) * static_cast<u128>(n);
        }
    if (total <= UINT64_MAX && total < MoneyUnitTranslator::max) {
        totalPayLow = static_cast<std::uint64_t>(total);
        totalPayHigh = 0;
    } else {
        totalPayLow = static_cast<std::uint64_t>(total % MoneyUnitTranslator::criteria);
        u128 high = total / MoneyUnitTranslator::criteria;
        totalPayHigh = high > UINT64_MAX ? UINT64_MAX : static_cast<std::uint64_t>(high);
    }
}

engine::Routine SalaryPay_Controller::SalaryTimer() {
    while (true) {
        co_await engine::WaitForSeconds{1};
        if (!driversManager || !driversManager->driverData) continue;
        setSalaryTimer(salaryTimer() - 1);
        if (salaryTimer() <= 0) {
            setSalaryTimer(kPeriod);
            PaySalary();
        }
        ShowTimeLeft();
    }
}

void SalaryPay_Controller::ShowTimeLeft() {
    if (timeleft_Text) timeleft_Text->text = "남은 월급 지급시간: " + std::to_string(salaryTimer()) + "초";
}

void SalaryPay_Controller::PaySalary() {
    CalculateSalary();
    auto* calc = AssetMoneyCalculator::instance;
    if (calc && !calc->ArithmeticOperation(totalPayLow, totalPayHigh, false) && MyAsset::instance)
        MyAsset::instance->Money(LargeVariable(0, 0));
    if (!messageManager) return;
    if (totalPayLow == 0 && totalPayHigh == 0) {
        messageManager->ShowMessage("고용된 기관사가 없어, 이번 월급지출은 0$입니다.", 2);
    } else {
        std::string low, high;
        PlayManager::ArrangeUnit(totalPayLow, totalPayHigh, low, high, false);
        messageManager->ShowMessage("기관사들의 월급으로 <color=red>" + high + low + "$</color>을 지불 하였습니다.", 2);
    }
}

void SalaryPay_Controller::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "SalaryPay_Controller", index, timeleft_Text);
    METRO_METHOD(reg, "SalaryPay_Controller", index, CalculateSalary);
    METRO_METHOD(reg, "SalaryPay_Controller", index, PaySalary);
}
