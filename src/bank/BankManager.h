#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bank/BankDesk.h"
#include "platform/Text.h"
#include "state/BankData.h"

namespace engine {
class Registry;
}
class UpdateDisplay;

// The three normal deposit products A, B and C: joining, paying in, taking out, the interest
// credited every second while a contract runs, and the maturity notice. Holds the bank record
// for both banks.
class BankManager : public BankDesk {
public:
    // Caps the interest of one account.
    static constexpr std::uint64_t MaxMoney = 18'000'000'000'000'000'000ULL;
    static constexpr std::array<std::uint64_t, 3> kJoinMinimum = {100'000ULL, 100'000'000ULL, 100'000'000'000ULL};
    static constexpr std::array<int, 3> kContractTimes = {600, 1200, 1800};

    BankManager() : BankDesk({"A", "B", "C"}) {}

    // Scene references besides the shared ones.
    std::vector<engine::Text*> A_text;
    std::vector<engine::Text*> B_text;
    std::vector<engine::Text*> C_text;
    // The bank menu's refresh component; the bank tutorial hooks into it.
    UpdateDisplay* bankUpdateDisplay = nullptr;

    // The saved record, handed over by the load step; a load replaces it whole.
    std::shared_ptr<BankData> bankData = std::make_shared<BankData>();
    std::array<float, 3> rate{0.001f, 0.0006f, 0.0005f};
    std::array<std::uint64_t, 3> limitDeposit{100'000'000ULL, 100'000'000'000ULL, 100'000'000'000'000ULL};

    // The record's normal fields, per product (0-2); out-of-range products read as empty.
    std::uint64_t SavedMoney(int i) const;
    void SavedMoney(int i, std::uint64_t value);
    std::uint64_t AddedMoney(int i) const;
    void AddedMoney(int i, std::uint64_t value);
    int ContractTime(int i) const override;
    void ContractTime(int i, int value) override;
    bool IsRegistered(int i) const override;
    void IsRegistered(int i, bool value) override;

    void Start() override;

    void PressKey(int nKey) override;
    void PressKey_Register(int nKey) override;
    void PressKey_checkAccount(int nKey) override;
    void PressKey_Addmoney(int nKey) override;
    void DepositMoneyInput() override;
    void PressKey_withdraw(int nKey) override;
    // Takes everything out of product i at once (matured or not): no toast, no save.
    std::uint64_t QuickWithdraw(int i);

    // What the taking-out dialog shows (and its press pays, from the account as it stands
    // then), and the amount to pay in (read by tests).
    std::uint64_t depositMoney() const { return depositMoney_; }
    std::uint64_t withdrawMoney() const { return withdrawMoney_; }

    // Brings a loaded record into shape: array lengths, contract times longer than the
    // product's, deposits above the limit (the excess goes back to the money), leftovers of a
    // closed account. Each repair is logged.
    void RepairRecord();

    void Register(engine::Registry& reg, int index = -1);

private:
    engine::Routine CalTimer();
    void CalculateMoney();
    // Writes the account texts; with `onlyIfChanged` only when an account has moved.
    void Texts(bool onlyIfChanged = false);
    bool Cal_Merchandise();
    bool Cal_deposit(int product);
    bool Cal_Merchandise_withdraw();
    void PrintDepositMessage();
    void PrintWithdrawMessage();
    void ResetDeposit();
    std::uint64_t Room(int product) const;
    void PayOut(std::uint64_t amount);
    // The interest with its tenth more, and what taking product p out now pays.
    std::uint64_t Bonus(int p) const;
    std::uint64_t Payout(int p) const;
    // The taking-out dialog's amount lines for the product it was opened for.
    void WithdrawTexts();
    std::vector<engine::Text*>& ProductTexts(int product);

    std::uint64_t depositMoney_ = 0;
    std::uint64_t withdrawMoney_ = 0;
};
