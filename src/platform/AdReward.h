#pragma once
#include <string>

// What an advertising service says the viewer earned; the game pays its own reward.
struct AdReward {
    std::string type = "reward";
    double amount = 1;
};
