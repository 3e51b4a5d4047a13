// Rent: facilities on the open lines, and tenants (with a unit of rent space first when
// every unit is taken). Income counts like other time income.
#pragma once

#include <vector>

#include "Candidate.h"

class RentManager;
class AcceptRent_Controller;
class AddRent_Controller;

namespace sim {

class Player;

class RentSource {
public:
    explicit RentSource(Player& p) : player(p) {}
    Player& player;

    RentManager* Rent();
    AcceptRent_Controller* Tenants();
    AddRent_Controller* Space();
    double tenantIncome = 0;  // income per second of the tenants accepted so far
    long facilitiesBought = 0, tenantsAccepted = 0, spaceBought = 0;
    // Rent income per second now, at the revenue percentage.
    double RentIncome();
    // `tf`: the day's share of a time income.
    void AddRentCandidates(std::vector<Candidate>& out, double tf);
    // A player refills an emptied application list with the quick rent whenever it is ready
    // and there is rent space to let.
    void QuickRent();
};

}  // namespace sim
