#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bank/BankDesk.h"
#include "platform/ClassStatics.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}
class BankManager;

// The three special deposit products for players past 1경: deposits in whole units of 10^16,
// interest as a big amount credited once a minute on a saved timer. Keeps its state in the
// bank record of BankManager.
class BankSpecialManager : public BankDesk {
public:
    static constexpr std::uint64_t MaxMoney = 18'000'000'000'000'000'000ULL;  // caps the interest's high part
    static constexpr std::uint64_t standard_maximum = 10'000'000'000'000'000ULL;
    static constexpr std::array<std::uint64_t, 3> kJoinMinimumHigh = {1ULL, 100ULL, 10'000ULL};
    static constexpr int kCreditPeriod = 60;

    // The amount to pay in, in units of 10^16; working high part of an interest step.
    METRO_CLASS_VALUE(BankSpecialManager, std::uint64_t, depositMoney, 0);
    METRO_CLASS_VALUE(BankSpecialManager, std::uint64_t, second_unit, 0);

    BankSpecialManager() : BankDesk({"스페셜A", "스페셜S", "스페셜S+"}) {}

    // Scene references besides the shared ones.
    std::vector<engine::Text*> SA_text;
    std::vector<engine::Text*> SS_text;
    std::vector<engine::Text*> SSP_text;
    engine::Text* timeleft_text = nullptr;
    BankManager* bankManager = nullptr;

    // Designer values: per cent of the deposit per credit, contract seconds, limit in 경.
    std::array<float, 3> rate{6.0f, 3.6f, 3.0f};
    std::array<int, 3> standardContractTimes{600, 1200, 1800};
    std::array<std::uint64_t, 3> limitDeposit{100ULL, 10'000ULL, 1'000'000ULL};

    // The record's special fields, per product (0-2).
    std::uint64_t SavedMoneyHigh(int i) const;
    void SavedMoneyHigh(int i, std::uint64_t value);
    std::uint64_t AddedMoneyLow(int i) const;
    void AddedMoneyLow(int i, std::uint64_t value);
    std::uint64_t AddedMoneyHigh(int i) const;
    void AddedMoneyHigh(int i, std::uint64_t value);
    int ContractTime(int i) const override;
    void ContractTime(int i, int value) override;
    bool IsRegistered(int i) const override;
    void IsRegistered(int i, bool value) override;
    int Timer() const;
    void Timer(int value);

    void Start() override;

    void PressKey(int nKey) override;
    void PressKey_Register(int nKey) override;
    void PressKey_checkAccount(int nKey) override;
    void PressKey_Addmoney(int nKey) override;
    void DepositMoneyInput() override;
    void PressKey_withdraw(int nKey) override;
    // Takes everything out of product i at once; the paid amount goes to the two references
    // (left alone without an account) and the low part is returned.
    std::uint64_t QuickWithdraw(int i, std::uint64_t& lowReturn, std::uint64_t& highReturn);

    // The class's own unit text of (low, high): money1 from the low part, money2 from the high.
    void ArrangeUnit(std::uint64_t insertvar, std::uint64_t insertvar2);
    const std::string& Money1() const { return money1; }
    const std::string& Money2() const { return money2; }
    // "100경", "1해2345경": a number of 경 as the dialogs write it.
    static std::string DepositText(std::uint64_t d);

    std::uint64_t withdrawMoneyLow() const { return withdrawMoneyLow_; }
    std::uint64_t withdrawMoneyHigh() const { return withdrawMoneyHigh_; }

    // Brings the loaded special fields into shape (array lengths, contract times and timer
    // out of range, deposits above the limit, leftovers of closed accounts), logging each repair.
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
    void Percent_Cal_Money(float percentage, std::uint64_t fu, std::uint64_t su);
    void Synchronization_Money(std::uint64_t& fu, std::uint64_t& su);
    void ResetDeposit();
    std::uint64_t Room(int product) const;
    int Product(const std::optional<AccountType>& a) const;
    // "…경" + low text, without the high text when the high part is 0.
    std::string AmountText(std::uint64_t low, std::uint64_t high, bool alwaysHigh);
    // The interest with its tenth more (normal form), and what taking product p out now pays.
    void BonusOf(int product, std::uint64_t& low, std::uint64_t& high) const;
    void PayoutOf(int product, std::uint64_t& low, std::uint64_t& high) const;
    // The taking-out dialog's amount lines for the product it was opened for.
    void WithdrawTexts();
    std::vector<engine::Text*>& ProductTexts(int product);

    std::uint64_t withdrawMoneyLow_ = 0;
    std::uint64_t withdrawMoneyHigh_ = 0;
    std::string money1, money2;
    std::uint64_t first_unit = 0;
    std::uint64_t first_up = 0;
    bool overflowLogged = false;
};
