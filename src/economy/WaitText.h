#pragma once
#include <string>

// How long a player still waits, as the timers show it: "9분 50초" rather than "590초", seconds
// alone under a minute. One writer so every timer reads the same.
class WaitText {
public:
    static std::string Of(long long seconds);
};
