// The bank's normal and special deposits, as a player uses them.
#pragma once

namespace sim {

class Player;

class BankUser {
public:
    explicit BankUser(Player& p) : player(p) {}
    Player& player;

    // The bank as a player uses it: matured accounts are taken out (their money goes back to
    // shopping); money that could not buy the next purchase before a contract ends is paid in,
    // all of it, into every product it can join, since it would only lie idle meanwhile.
    // Running contracts are left alone: taking out early loses the interest.
    void Bank(double incomePerSecond);
    long bankDeposits = 0, bankWithdrawals = 0, depositsBroken = 0;
    double bankInterest = 0;
};

}  // namespace sim
