/*
 * Plays the bank for the simulated player in one pass: matured deposits are cashed in, a running
 * one may then be broken early, and money that would lie idle is finally paid into new ones.
 * Withdrawals come first so that the later steps judge by the money left after them. The price of
 * the best purchase among the player's candidates steers both the breaking and the joining.
 */
#include "BankUser.h"

#include "Player.h"
#include "bank/BankManager.h"
#include "bank/BankSpecialManager.h"
#include "economy/MyAsset.h"

namespace sim {

void BankUser::Bank(double incomePerSecond) {
    if (!player.opt.useBank) return;
    auto* bank = FindIn<BankManager>(Engine::Get().root());
    auto* special = FindIn<BankSpecialManager>(Engine::Get().root());
    if (!bank) return;
    for (int i = 0; i < BankManager::kProducts; ++i)
        if (bank->IsRegistered(i) && bank->ContractTime(i) == 0) {
            // Product i is opened with key 2 * i + 1, so product 2 uses key 5. Payout and
            // principal are both read before the withdrawal key is pressed; their difference is
            // the interest.
            bank->PressKey_checkAccount(2 * i + 1);
            bankInterest += static_cast<double>(bank->withdrawMoney()) - static_cast<double>(bank->SavedMoney(i));
            bank->PressKey_withdraw(0);
            ++bankWithdrawals;
        }
    if (special)
        for (int i = 0; i < BankSpecialManager::kProducts; ++i)
            if (special->IsRegistered(i) && special->ContractTime(i) == 0) {
                special->PressKey_checkAccount(2 * i + 1);
                // The principal here is kept in units of 1e16 alone: 3 saved units are subtracted
                // as 3e16.
                bankInterest += Value(LargeVariable(special->withdrawMoneyLow(), special->withdrawMoneyHigh())) -
                                static_cast<double>(special->SavedMoneyHigh(i)) * 1e16;
                special->PressKey_withdraw(0);
                ++bankWithdrawals;
            }
    // The price of what Shop buys next: the best value for money.
    double next = 0, bestRatio = 0;
    // A gain of 2 for 100 beats 5 for 500, so next becomes 100. If nothing qualifies it stays 0,
    // which makes all money idle and rules out breaking a deposit.
    for (auto& c : player.Candidates())
        if (c.gain > 0 && c.price > 0 && c.gain / c.price > bestRatio) bestRatio = c.gain / c.price, next = c.price;
    // With 1000 in hand and 2 per second, a contract of 3600 seconds ends at 8200; the money
    // counts as idle only if next costs more than that.
    auto idleFor = [&](int seconds) { return next <= 0 || player.Money() + incomePerSecond * seconds < next; };
    // A running deposit is broken when its money buys the next thing now and the contract
    // still has long to go: the lost interest weighs less than the wait.
    for (int i = 0; i < BankManager::kProducts && next > 0; ++i)
        if (bank->IsRegistered(i) && bank->ContractTime(i) > 600 && player.Money() < next && incomePerSecond > 0 &&
            (next - player.Money()) / incomePerSecond > 600 &&
            player.Money() + static_cast<double>(bank->SavedMoney(i)) >= next) {
            // Money is read afresh for each product, so no further deposit is broken once the
            // price is covered.
            bank->PressKey_checkAccount(2 * i + 1);
            bank->PressKey_withdraw(0);
            ++depositsBroken;
        }
    for (int i = 0; i < BankManager::kProducts; ++i) {
        const auto& money = *MyAsset::instance->myAssetData;
        if (bank->IsRegistered(i) || !idleFor(BankManager::kContractTimes[static_cast<size_t>(i)])) continue;
        // The low half says little about wealth once the high half is above 0, so the minimum is
        // tested only when the high half is 0.
        if (money.moneyHigh == 0 && money.moneyLow < BankManager::kJoinMinimum[static_cast<size_t>(i)]) continue;
        bank->PressKey_Register(i);
        bank->PressKey_Register(4);
        bank->PressKey_Addmoney(13);
        if (bank->depositMoney() == 0) bank->PressKey_Addmoney(11);
        else bank->PressKey_Addmoney(10), ++bankDeposits;
    }
    if (!special) return;
    for (int i = 0; i < BankSpecialManager::kProducts; ++i) {
        if (special->IsRegistered(i) || !idleFor(special->standardContractTimes[static_cast<size_t>(i)])) continue;
        if (MyAsset::instance->MoneyHigh() < BankSpecialManager::kJoinMinimumHigh[static_cast<size_t>(i)]) continue;
        special->PressKey_Register(i);
        special->PressKey_Register(4);
        special->PressKey_Addmoney(13);
        if (BankSpecialManager::depositMoney == 0) special->PressKey_Addmoney(11);
        else special->PressKey_Addmoney(10), ++bankDeposits;
    }
}

}  // namespace sim
