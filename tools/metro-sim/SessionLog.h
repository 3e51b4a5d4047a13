// One session's start, length and purchases.
#pragma once

namespace sim {

struct SessionLog {
    double start, length;
    long firstMinute = 0, bought = 0;
};

}  // namespace sim
