// Sections as a player completes them: the ticket, the missing stations and the connection in
// one go, then screen doors on complete sections.
#pragma once

#include <vector>

#include "Candidate.h"

namespace sim {

class Player;

class StationSource {
public:
    explicit StationSource(Player& p) : player(p) {}
    Player& player;

    // `tf`: the day's share of a time income; `dayIncome`: money per second over the day.
    void Add(int i, double tf, double dayIncome, std::vector<Candidate>& out);
};

}  // namespace sim
