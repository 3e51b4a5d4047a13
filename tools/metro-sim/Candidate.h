// What the player can buy now or save for: its price, how much more money per second it
// brings (averaged over the day), and how to buy it.
#pragma once

#include <functional>
#include <string>

namespace sim {

struct Candidate {
    std::string what;
    double price = 0;
    double gain = 0;
    double needed = 0;          // the money it takes now, where more than its price (a whole vehicle base for a train)
    std::function<bool()> buy;  // true when the state changed
};

}  // namespace sim
