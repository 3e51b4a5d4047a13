// Drivers as a player hires them when the passenger limit is in the way, and whole grades
// promoted when that makes room for less.
#pragma once

namespace sim {

class Player;

class DriverDesk {
public:
    explicit DriverDesk(Player& p) : player(p) {}
    Player& player;

    // The driver grade to hire: the one with the most room among those that cost at most a
    // twentieth of the money (a player does not hire newcomers by the million), else the one
    // with the most room per money. -1 when there is none.
    int BestDriver(double& price, double& room);

    // Promotes a whole grade when that makes room for less money per passenger than hiring.
    void Promote();
    long promotions = 0;
    double nextPromotion = 0;

    // Hires drivers until `passengers` more fit; false if the money runs out first.
    bool MakeRoom(double passengers);
    // Price of the drivers needed for `passengers` more.
    double RoomPrice(double passengers);
    long hires = 0;
};

}  // namespace sim
