/*
 * Carries the parts of a bank panel that do not depend on amounts: opening an account, counting
 * its contract down, writing the shared texts and showing the toasts. It reaches the saved record
 * through the virtual ContractTime and IsRegistered, so each derived bank decides where its fields
 * live. The derived bank calls CountDownContracts once per second and Join after its own checks.
 * Missing scene objects and a missing message manager are skipped, so the record still changes
 * when a layout lacks them.
 */
#include "bank/BankDesk.h"

#include "platform/Registry.h"
#include "state/DataManager.h"
#include "ui/MessageManager.h"
#include "ui/SoundBoard.h"

const char* const BankDesk::kNoAccountPayout = "계좌가 없습니다 · 상품 가입 후 입금할 수 있습니다";

// The class name and index come from the caller, so these shared members are listed under the
// derived bank's name.
void BankDesk::RegisterDesk(engine::Registry& reg, const std::string& c, int index) {
    METRO_FIELD(reg, c, index, Bank_Menu);
    METRO_FIELD(reg, c, index, Deposit_Menu);
    METRO_FIELD(reg, c, index, Withdraw_Menu);
    METRO_FIELD(reg, c, index, register_Menu);
    METRO_FIELD(reg, c, index, registerCheck_Menu);
    METRO_FIELD_LIST(reg, c, index, CheckAccount_Menu);
    METRO_FIELD(reg, c, index, notRegisteredBlockImg);
    METRO_FIELD(reg, c, index, depositing_text);
    METRO_FIELD(reg, c, index, merchandise_text);
    METRO_FIELD(reg, c, index, withdraw_text);
    METRO_FIELD(reg, c, index, merchandiseWD_text);
    METRO_FIELD(reg, c, index, result_text);
    METRO_FIELD(reg, c, index, register_merchandise_text);
    METRO_FIELD(reg, c, index, contractTime_text);
    METRO_FIELD(reg, c, index, benefit_text);
    METRO_FIELD(reg, c, index, deposit_inputField);
    METRO_FIELD_LIST(reg, c, index, summary_text);
    METRO_FIELD_LIST(reg, c, index, payout_text);
    METRO_FIELD_LIST(reg, c, index, contract_bar);

    METRO_METHOD(reg, c, index, PressKey);
    METRO_METHOD(reg, c, index, PressKey_Register);
    METRO_METHOD(reg, c, index, PressKey_checkAccount);
    METRO_METHOD(reg, c, index, PressKey_Addmoney);
    METRO_METHOD(reg, c, index, DepositMoneyInput);
    METRO_METHOD(reg, c, index, PressKey_withdraw);
}

void BankDesk::CountDownContracts() {
    // A contract going from 1 to 0 is not announced in the same call: the else branch sees the 0
    // on the next one. The isAlarmed flags are not part of the record, so an account that had
    // already matured at loading is announced again.
    for (int i = 0; i < kProducts; ++i) {
        if (ContractTime(i) > 0) {
            ContractTime(i, ContractTime(i) - 1);
        } else if (IsRegistered(i) && !isAlarmed[static_cast<size_t>(i)]) {
            isAlarmed[static_cast<size_t>(i)] = true;
            if (messageManager)
                messageManager->ShowPopupMessage("상품 " + productNames[static_cast<size_t>(i)] +
                                                 "가 만기 되어 출금이 가능합니다.");
        }
    }
}

// Does not check the money or an existing account; the caller must. The record fields are set
// before SaveData so that the save can include the new account.
void BankDesk::Join(int p, int contractSeconds) {
    ContractTime(p, contractSeconds);
    IsRegistered(p, true);
    // The flag may still be set from an earlier contract of this product, which would keep the new
    // maturity silent.
    isAlarmed[static_cast<size_t>(p)] = false;
    Alarm_registered();
    SoundBoard::Purchase();
    if (DataManager::instance) DataManager::instance->SaveData();
    Show(registerCheck_Menu, false);
}

// Empties the view only; the derived bank resets its own pending amount.
void BankDesk::ClearDepositDialog() {
    if (deposit_inputField) deposit_inputField->text.clear();
    SetText(depositing_text, "입금할 금액: ");
}

void BankDesk::ShowField(std::uint64_t value) {
    // Written as bare digits because the field is parsed again: "1000" is accepted, "1,000" is
    // not.
    if (deposit_inputField) deposit_inputField->text = std::to_string(value);
}

void BankDesk::ShowGlance(int p, const std::string& summary, const std::string& payout, float progress) {
    SetText(Entry(summary_text, p), summary);
    SetText(Entry(payout_text, p), payout);
    if (auto* bar = Entry(contract_bar, p)) bar->SetValueWithoutNotify(progress);
}

std::string BankDesk::NoAccountSummary(const char* joinHint) {
    return "미가입 · 가입 조건: " + std::string(joinHint) + " 이상 보유";
}

void BankDesk::AlreadyRegistered() {
    // The refusal sound plays even without a message manager, as in the other refusals.
    SoundBoard::Refusal();
    if (messageManager) messageManager->ShowMessage("이미 가입된 상품입니다.", 1);
}
void BankDesk::Alarm_registered() {
    if (messageManager) messageManager->ShowMessage("가입이 완료 되었습니다.", 1);
}
void BankDesk::RegisterFirst() {
    SoundBoard::Refusal();
    if (messageManager) messageManager->ShowMessage("해당 상품 가입을 먼저 해주세요.", 1);
}
void BankDesk::RefuseDeposit() {
    SoundBoard::Refusal();
    if (messageManager)
        messageManager->ShowMessage(
            "입금액이 보유금액 보다 커 입금이 진행되지 않았습니다.\n모든 금액을 입금하고 싶으시면 '전체' 버튼을 이용해 "
            "주시길 바랍니다.",
            1.5f);
}
void BankDesk::RefuseJoin(const char* toast) {
    SoundBoard::Refusal();
    if (messageManager) messageManager->ShowMessage(toast, 1);
}
