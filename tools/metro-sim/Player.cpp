/*
 * Turns the game's state into plain numbers, estimates what each purchase would add to income, and
 * spends the money accordingly. Shop drives this: it gathers candidates from trains, stations and
 * rent, ranks them by gain per price and calls the winner's own buy function. The touch rate and
 * the shares of the day feed the estimates, so gains from touching and from waiting can be
 * compared. Button presses pass through Run, which reports errors, and game time passes through
 * Step.
 */
#include "Player.h"

#include <algorithm>
#include <iostream>

#include "economy/CompanyReputationManager.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "economy/TimeMoneyManager.h"
#include "economy/TouchMoneyManager.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "scene/Game.h"

namespace sim {

namespace {
// A newcomer passes over what pays back more than this many times slower than the best buy.
constexpr double kUseful = 3;
}  // namespace

LineManager* Player::Lines() { return LineManager::instance; }

double Player::Money() { return Value(MyAsset::instance->Money()); }

// Amounts are stored in two halves, the high one in units of 1e16: high 2 and low 5 mean 2e16 + 5.
// A double rounds totals of that size, which is good enough for comparing but not for exact
// bookkeeping.
double Player::Passengers() {
    auto& d = *MyAsset::instance->myAssetData;
    return static_cast<double>(d.passengersHigh) * 1e16 + static_cast<double>(d.passengersLow);
}

double Player::Limit() {
    auto& d = *MyAsset::instance->myAssetData;
    return static_cast<double>(d.passengersLimitHigh) * 1e16 + static_cast<double>(d.passengersLimitLow);
}

// Without a reputation manager 100 percent applies, which leaves income unchanged.
double Player::RevenuePercent() {
    return CompanyReputationManager::instance ? CompanyReputationManager::instance->revenueMagnification() : 100;
}

// The rate in force now wins over the option, and the option over the scene's average, which is
// raised to at least 1. The fixed 5 serves only when there is no PlayManager.
double Player::TouchRate() {
    if (rateNow > 0) return rateNow;
    if (opt.touchRate > 0) return opt.touchRate;
    return PlayManager::instance ? std::max(1, PlayManager::instance->averageTouch) : 5;
}

// Unless touchShare is set, 4 touch hours give 4 / 24, about 0.17 of the day.
double Player::Share() { return touchShare > 0 ? touchShare : std::clamp(opt.touchHours / 24.0, 0.0, 1.0); }

TimeMoneyManager* Player::Time() { return FindIn<TimeMoneyManager>(Engine::Get().root()); }

double Player::TimeIncome() {
    auto* t = Time();
    return t ? 2 * Value(t->finalTimeMoney()) : 0;
}

// Income gained per unit of base earning, taken from what the game pays now. With no base yet the
// ratio would divide by zero, so the revenue percentage stands in: 150 percent gives 3.
double Player::TimeFactor() {
    auto* t = Time();
    double base = Value(MyAsset::instance->TimePerEarning());
    if (t && base > 0) return 2 * Value(t->finalTimeMoney()) / base;
    return 2 * RevenuePercent() / 100;
}

double Player::TouchMoney() {
    return static_cast<double>(TouchMoneyManager::TouchMoneyHigh()) * 1e16 +
           static_cast<double>(TouchMoneyManager::TouchMoneyLow());
}

// At 150 percent, 5 touches a second and 4 hours a day, one more passenger is worth 1.5 * 5 / 6 =
// 1.25 per second.
double Player::PassengerValue() { return RevenuePercent() / 100 * TouchRate() * Share(); }

double Player::DayIncome() { return TouchMoney() * TouchRate() * Share() + TimeIncome() * timeShare; }

// An empty text from Invoke means no error. True says that the press went through, not that the
// game granted it, so callers that depend on the effect must check the state.
bool Player::Run(const std::string& expr) {
    std::string err = reg.Invoke(expr);
    if (!err.empty()) {
        std::cerr << "metro-sim: " << expr << ": " << err << "\n";
        return false;
    }
    return true;
}

void Player::BackUpToCloud() {
    if (!reg.HasHandler("CloudSubManager.SelectCloudProcess")) return;
    Run("CloudSubManager.SelectCloudProcess(0)");
    Run("CloudSubManager.CheckConfirm(true)");
    ++cloudSaves;
}

std::vector<Candidate> Player::Candidates() {
    std::vector<Candidate> out;
    if (!Lines()) return out;
    const double pv = PassengerValue();
    const double tf = TimeFactor() * timeShare;
    const double dayIncome = DayIncome();
    for (int i = 0; i < kLineCount; ++i) {
        trains.Add(i, pv, out);
        stations.Add(i, tf, dayIncome, out);
        trains.Lengthen(i, pv, out);
    }
    rent.AddRentCandidates(out, tf);
    return out;
}

void Player::Shop(int most, bool cheapestFirst, bool settle) {
    rent.QuickRent();
    // Refusals count for this call only, so a later visit tries again; reported outlives the call
    // and keeps each name from being logged twice.
    std::set<std::string> refused;
    for (int round = 0; round < most; ++round) {
        // Rebuilt every round because a purchase changes money, prices and gains. The pointers
        // below point into this list and must not outlive the round.
        auto cands = Candidates();
        Candidate* best = nullptr;
        double bestRatio = 0;
        for (auto& c : cands) {
            if (!(c.gain > 0 && c.price > 0) || refused.count(c.what)) continue;
            bestRatio = std::max(bestRatio, c.gain / c.price);
        }
        // With a best ratio of 0.06, cheapestFirst accepts ratios down to 0.02 and takes the
        // lowest price among them. Otherwise the highest ratio wins, whatever it costs.
        for (auto& c : cands) {
            if (!(c.gain > 0 && c.price > 0) || refused.count(c.what)) continue;
            // Useful: it pays back within three times the best payback on offer.
            if (cheapestFirst ? c.gain / c.price * kUseful >= bestRatio && (!best || c.price < best->price)
                              : (!best || c.gain / c.price > best->gain / best->price))
                best = &c;
        }
        if (best && settle && Money() < std::max(best->price, best->needed)) {
            // Back after a while with nothing bought yet: a person takes the best thing within
            // reach rather than close the game again empty-handed.
            Candidate* reach = nullptr;
            for (auto& c : cands)
                if (c.gain > 0 && c.price > 0 && !refused.count(c.what) && Money() >= std::max(c.price, c.needed) &&
                    (!reach || c.gain / c.price > reach->gain / reach->price))
                    reach = &c;
            if (reach) best = reach;
        }
        // When the chosen purchase is out of reach, shopping ends and the money is saved for it,
        // even if something lesser is affordable. The needed sum counts too, as it can exceed the
        // price.
        if (!best || Money() < std::max(best->price, best->needed)) return;
        // A refused purchase is left out of the following rounds, so the next best gets its turn,
        // but the attempt still uses up one of the rounds.
        if (!best->buy()) {
            refused.insert(best->what);
            if (reported.insert(best->what).second)
                std::cerr << "metro-sim: the game refused '" << best->what << "' at " << Duration(SimTime())
                          << " (price " << best->price << ", money " << Money() << "): " << lastToast << "\n";
            continue;
        }
        ++purchases;
        purchaseTimes.push_back({SimTime(), played});
        // A negative firstTrain means none has been seen yet, so the time is recorded once.
        if (firstTrain < 0 && TotalTrains() > 0) firstTrain = SimTime();
    }
}

// Time moves first, so that requests raised during the advance are handled before the caller looks
// at the game again.
void Player::Step(double seconds, Game& game) {
    Engine::Get().Advance(seconds);
    game.HandleRequests();
}

int Player::TotalTrains() {
    int n = 0;
    for (int i = 0; i < kLineCount; ++i)
        if (auto* c = Lines()->Collection(static_cast<Line>(i)); c && c->lineData) n += c->lineData->numOfTrain;
    return n;
}

}  // namespace sim
