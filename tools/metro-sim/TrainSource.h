// Trains as a player buys them: with a vehicle base or base expansion first when the line is
// full, drivers first when the passenger limit is in the way, and a closed line's cheapest
// ticket first; and trains lengthened by two cars.
#pragma once

#include <vector>

#include "Candidate.h"

class LineManager;

namespace sim {

class Player;

class TrainSource {
public:
    explicit TrainSource(Player& p) : player(p) {}
    Player& player;

    // Whether line `i`'s tickets are on sale (the line before it runs enough trains).
    static bool TicketOpen(LineManager* lm, int i);
    // The next train of line `i`; `pv`: money per second of one more passenger.
    void Add(int i, double pv, std::vector<Candidate>& out);
    // Lengthening one train of line `i`, shortest trains first.
    void Lengthen(int i, double pv, std::vector<Candidate>& out);
};

}  // namespace sim
