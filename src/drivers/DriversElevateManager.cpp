/*
 * Runs the promotion dialog, which moves a batch of drivers from one grade to the next for a fee.
 * PressKey opens it for a grade, PressKey_Num changes the batch size and recomputes fee, added pay
 * and added passengers, and PressKey_CheckMenu pays and applies the batch or cancels it. The
 * pending batch is kept between these calls and cleared by Reset when the dialog closes. Amounts
 * are multiplied in 128 bits and then split into the low and high parts the money code takes.
 */
#include "drivers/DriversElevateManager.h"
#include "ui/SoundBoard.h"

#include <string>

#include "drivers/DriversManager.h"
#include "drivers/SalaryPay_Controller.h"
#include "economy/AssetMoneyCalculator.h"
#include "economy/TouchMoneyManager.h"
#include "platform/Decimal.h"
#include "platform/NumberFormat.h"
#include "platform/Registry.h"
#include "state/DataManager.h"
#include "ui/MessageManager.h"

namespace {
__extension__ typedef unsigned __int128 u128;

// A wide whole number as a big amount, low part below 10^16.
LargeVariable Split(u128 v) {
    // A high part too big for 64 bits is held at the largest value. 25 * 10^15 splits into high 2
    // and low 5 * 10^15.
    u128 high = v / MoneyUnitTranslator::criteria;
    return LargeVariable(static_cast<std::uint64_t>(v % MoneyUnitTranslator::criteria),
                         high > UINT64_MAX ? UINT64_MAX : static_cast<std::uint64_t>(high));
}
// The inverse of Split. The largest pair comes to about 1.8 * 10^35, which fits in 128 bits.
u128 Wide(const LargeVariable& v) { return static_cast<u128>(v.highUnit) * MoneyUnitTranslator::criteria + v.lowUnit; }
std::string Grouped(const LargeVariable& v) {
    // An amount that makes the decimal conversion or the formatting throw shows as a question mark
    // instead of breaking the dialog.
    try {
        return NumberFormat::Format("{0:#,###}", Decimal::FromParts(Wide(v), 0, false));
    } catch (const std::exception&) {
        return "?";
    }
}
}  // namespace

void DriversElevateManager::EnableButtons(bool on) {
    for (auto* b : elevateButtons)
        if (b) b->enabled = on;
}

void DriversElevateManager::PressKey(int driverCode) {
    // Keeps Rank + 1 a valid index into the pay table and a valid grade for AddCount.
    if (driverCode < 0 || driverCode >= kPromotableGrades) return;
    Rank = driverCode;
    if (driverRank_text && drivers_Manager) driverRank_text->text = drivers_Manager->GradeName(Rank);
    if (ElevateDriversCheck_Menu) ElevateDriversCheck_Menu->SetActive(true);
    // With the promote buttons off, they cannot change Rank under a batch already chosen.
    // PressKey_CheckMenu turns them on again.
    EnableButtons(false);
}

void DriversElevateManager::PressKey_Num(int nKey) {
    const int held = drivers_Manager ? drivers_Manager->Count(Rank) : 0;
    // Key 2 takes the whole grade, 1 takes one driver fewer and 0 one more, kept between 0 and the
    // number held.
    switch (nKey) {
        case 2: NumofDriver = held; break;
        case 1: NumofDriver = NumofDriver - 1 < 0 ? 0 : NumofDriver - 1; break;
        case 0: NumofDriver = NumofDriver + 1 > held ? held : NumofDriver + 1; break;
        default: return;
    }
    if (NumofDriver < 0) NumofDriver = 0;
    const auto r = static_cast<size_t>(Rank);
    const u128 n = static_cast<u128>(NumofDriver);
    const std::uint64_t pay = DriversManager::pay_Drivers[r];
    // Widened before multiplying, so the product cannot wrap at 64 bits. For example, 5 drivers
    // with a salary of 300 cost 300 * 5 * 1000 = 1,500,000; if the next grade earns 500, the added
    // pay is 200 * 5 = 1,000.
    TotalPrice = Split(static_cast<u128>(pay) * n * kFeePerSalary);
    // The difference is unsigned, so the pay table must not fall from one grade to the next.
    AddedPay = Split(static_cast<u128>(DriversManager::pay_Drivers[r + 1] - pay) * n);
    AddedPs = Split(static_cast<u128>(DriversManager::passenger_Drivers[r]) * n);
    if (NumofDriver == 0) {
        if (elevatePrice_text) elevatePrice_text->text = "승진 비용: 0$";
        if (addPay_text) addPay_text->text = "추가 월급: 0$";
        if (addPS_text) addPS_text->text = "추가 최대 승객 수: 0명";
    } else {
        if (elevatePrice_text) elevatePrice_text->text = "승진 비용: " + Grouped(TotalPrice) + "$";
        if (addPay_text) addPay_text->text = "추가 월급: " + Grouped(AddedPay) + "$";
        if (addPS_text) addPS_text->text = "추가 최대 승객 수: " + Grouped(AddedPs) + "명";
    }
    if (numOfElevate_text) numOfElevate_text->text = std::to_string(NumofDriver) + "명";
}

void DriversElevateManager::Reset() {
    NumofDriver = 0;
    TotalPrice = LargeVariable::zero;
    AddedPay = LargeVariable::zero;
    AddedPs = LargeVariable::zero;
    if (numOfElevate_text) numOfElevate_text->text = "0명";
    if (elevatePrice_text) elevatePrice_text->text = "승진 비용: 0$";
    if (addPay_text) addPay_text->text = "추가 월급: 0$";
    if (addPS_text) addPS_text->text = "추가 최대 승객 수: 0명";
    if (ElevateDriversCheck_Menu) ElevateDriversCheck_Menu->SetActive(false);
}

void DriversElevateManager::PressKey_CheckMenu(int nKey) {
    if (nKey == 1) {
        auto* calc = AssetMoneyCalculator::instance;
        // The batch was counted when chosen; it cannot promote drivers no longer there.
        const bool stillHeld = drivers_Manager && NumofDriver <= drivers_Manager->Count(Rank);
        // Payment stands last in the chain, so no money is taken for a batch that is no longer
        // held.
        if (stillHeld && calc && calc->ArithmeticOperation(TotalPrice.lowUnit, TotalPrice.highUnit, false)) {
            drivers_Manager->AddCount(Rank, -NumofDriver);
            drivers_Manager->AddCount(Rank + 1, NumofDriver);
            TouchMoneyManager::AddPassengerLimit(AddedPs.lowUnit, AddedPs.highUnit);
            // Both grades' next hire is priced by their new counts, not the counts before.
            drivers_Manager->RenewPrice();
            if (salaryPay_Controller) salaryPay_Controller->CalculateSalary();
            drivers_Manager->TextInfo();
            SoundBoard::Purchase();
        } else if (messageManager) {
            messageManager->ShowMessage("돈이 부족합니다.", 1);
            SoundBoard::Refusal();
        }
        // Has to come after the payment branch, which still reads NumofDriver, TotalPrice and
        // AddedPs.
        Reset();
        if (DataManager::instance) DataManager::instance->SaveAll();
    } else if (nKey == 0) {
        Reset();
    } else {
        // An unknown key leaves the dialog open and the promote buttons as they are.
        return;
    }
    EnableButtons(true);
}

void DriversElevateManager::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "DriversElevateManager", index, ElevateDriversCheck_Menu);
    METRO_FIELD(reg, "DriversElevateManager", index, driverRank_text);
    METRO_FIELD(reg, "DriversElevateManager", index, numOfElevate_text);
    METRO_FIELD(reg, "DriversElevateManager", index, elevatePrice_text);
    METRO_FIELD(reg, "DriversElevateManager", index, addPay_text);
    METRO_FIELD(reg, "DriversElevateManager", index, addPS_text);
    METRO_FIELD_LIST(reg, "DriversElevateManager", index, elevateButtons);
    METRO_METHOD(reg, "DriversElevateManager", index, PressKey);
    METRO_METHOD(reg, "DriversElevateManager", index, PressKey_Num);
    METRO_METHOD(reg, "DriversElevateManager", index, PressKey_CheckMenu);
}
