// The simulated player: what it has and earns, what is on offer (from one candidate source per
// subsystem), and the shopping itself. The subsystems it uses as a player would hang off it.
#pragma once

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BankUser.h"
#include "Candidate.h"
#include "ConditionCare.h"
#include "DriverDesk.h"
#include "EventPlayer.h"
#include "Options.h"
#include "RentSource.h"
#include "RewardTaker.h"
#include "SimCommon.h"
#include "StationSource.h"
#include "TrainSource.h"
#include "platform/Registry.h"

class Game;
class LineManager;
class TimeMoneyManager;

namespace sim {

class Player {
public:
    explicit Player(const Options& o) : opt(o) {}

    const Options& opt;
    Registry& reg = Registry::Get();

    DriverDesk drivers{*this};
    TrainSource trains{*this};
    StationSource stations{*this};
    RentSource rent{*this};
    BankUser bank{*this};
    RewardTaker rewards{*this};
    ConditionCare condition{*this};
    EventPlayer events{*this};
    std::mt19937 world{12345};  // what the player does not choose: advertisements that fail, the peddler's train

    LineManager* Lines();
    double Money();
    double Passengers();
    double Limit();
    double RevenuePercent();
    double rateNow = 0;     // a person's touches a second in this session
    double touchShare = 0;  // the share of the day spent touching; 0: --touch-hours
    double timeShare = 1;   // the share of the day the time income is paid (offline is capped)
    double TouchRate();
    double Share();
    TimeMoneyManager* Time();
    // Money per second from time income (paid twice a second).
    double TimeIncome();
    double TimeFactor();
    double TouchMoney();
    // Money per second of one more passenger, averaged over the day.
    double PassengerValue();
    double DayIncome();

    bool Run(const std::string& expr);

    // A new line is the moment the game suggests a cloud backup; a careful player takes it.
    void BackUpToCloud();
    int cloudSaves = 0;

    // Everything on offer now, line by line, then rent.
    std::vector<Candidate> Candidates();

    // Buys the best value for money while it can afford it. A purchase the game refuses is
    // noted once and left out for the rest of this round.
    // A person buys at most `most` things a look, and the cheapest useful thing first.
    // `settle`: nothing was bought yet this session, so the best thing within reach will do.
    void Shop(int most = 400, bool cheapestFirst = false, bool settle = false);
    std::set<std::string> reported;

    void Step(double seconds, Game& game);

    int TotalTrains();

    std::vector<std::pair<int, double>> opened;            // line, game time
    std::vector<double> openedPlayed;                      // hours of play when each line of `opened` opened
    std::vector<std::pair<double, double>> purchaseTimes;  // game time, seconds played
    double played = 0;                                     // seconds of play so far
    double firstTrain = -1;
    long purchases = 0;
};

}  // namespace sim
