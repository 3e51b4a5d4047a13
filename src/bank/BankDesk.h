#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bank/AccountType.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/InputsSeen.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}
class MessageManager;

// What the normal and the special bank have alike: the menus and dialogs of three deposit
// products, their toasts, joining, and the countdown of the contracts with the maturity notice.
// Each bank keeps its own amounts and record fields.
class BankDesk : public engine::Behaviour {
public:
    static constexpr int kProducts = 3;

    // Scene references.
    engine::GameObject* Bank_Menu = nullptr;
    engine::GameObject* Deposit_Menu = nullptr;
    engine::GameObject* Withdraw_Menu = nullptr;
    engine::GameObject* register_Menu = nullptr;
    engine::GameObject* registerCheck_Menu = nullptr;
    // The account panels of the products; key 11 also hides a fourth entry when a layout gives one.
    std::vector<engine::GameObject*> CheckAccount_Menu;
    engine::GameObject* notRegisteredBlockImg = nullptr;
    engine::Text* depositing_text = nullptr;
    engine::Text* merchandise_text = nullptr;
    engine::Text* withdraw_text = nullptr;
    engine::Text* merchandiseWD_text = nullptr;
    engine::Text* result_text = nullptr;
    engine::Text* register_merchandise_text = nullptr;
    engine::Text* contractTime_text = nullptr;
    engine::Text* benefit_text = nullptr;
    engine::InputField* deposit_inputField = nullptr;
    MessageManager* messageManager = nullptr;
    // The at-a-glance lines of the bank menu and the account panels: per product a one-line
    // state, what taking out now would pay, and how far the contract has run (0-100).
    std::vector<engine::Text*> summary_text;
    std::vector<engine::Text*> payout_text;
    std::vector<engine::Slider*> contract_bar;

    // The record's fields of product i (0-2) in the bank's own part of the record.
    virtual int ContractTime(int i) const = 0;
    virtual void ContractTime(int i, int value) = 0;
    virtual bool IsRegistered(int i) const = 0;
    virtual void IsRegistered(int i, bool value) = 0;

    // The dialogs' handlers; each bank pays in and out in its own amounts.
    virtual void PressKey(int nKey) = 0;
    virtual void PressKey_Register(int nKey) = 0;
    virtual void PressKey_checkAccount(int nKey) = 0;
    virtual void PressKey_Addmoney(int nKey) = 0;
    virtual void DepositMoneyInput() = 0;
    virtual void PressKey_withdraw(int nKey) = 0;

    std::optional<AccountType> targetAccount() const { return targetAccount_; }

protected:
    explicit BankDesk(std::array<std::string, kProducts> names) : productNames(std::move(names)) {}

    // The shared scene references and handlers, under the bank's class name.
    void RegisterDesk(engine::Registry& reg, const std::string& c, int index);

    // One second of the contracts: a running one counts down, one that has run out is announced once.
    void CountDownContracts();
    // Opens product p's account for `contractSeconds`, with its toast, sound and save.
    void Join(int p, int contractSeconds);
    // The deposit dialog's amount line and field, emptied.
    void ClearDepositDialog();
    void ShowField(std::uint64_t value);
    // The three at-a-glance lines of product p.
    void ShowGlance(int p, const std::string& summary, const std::string& payout, float progress);
    static std::string NoAccountSummary(const char* joinHint);
    static const char* const kNoAccountPayout;

    // Toasts.
    void AlreadyRegistered();
    void Alarm_registered();
    void RegisterFirst();
    void RefuseDeposit();
    void RefuseJoin(const char* toast);

    static void SetText(engine::Text* t, const std::string& s) {
        if (t) t->text = s;
    }
    static void Show(engine::GameObject* o, bool on) {
        if (o) o->SetActive(on);
    }
    template <class T>
    static T* Entry(const std::vector<T*>& v, int i) {
        return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : nullptr;
    }

    const std::array<std::string, kProducts> productNames;
    std::array<bool, kProducts> isAlarmed{false, false, false};
    std::optional<AccountType> targetAccount_;
    int withdrawProduct_ = -1;
    engine::InputsSeen shown_;
};
