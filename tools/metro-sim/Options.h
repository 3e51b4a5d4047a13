// How metro-sim was asked to play.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

struct Options {
    double days = 14;
    std::string out;
    double touchHours = 4;
    double touchRate = 0;  // 0: the scene's averageTouch
    bool closeWhenIdle = false;
    bool useBank = true;
    std::uint32_t seed = 1;
    double sampleMinutes = 10;
    std::string resources;  // the game's data folder; empty: the built-in one
    std::string player = "greedy";
    bool daysGiven = false;
    std::string command;  // how the run was started, for the summary
};

inline bool IsPerson(const Options& opt) { return opt.player != "greedy"; }
inline bool ClosesBetween(const Options& opt) {
    return opt.closeWhenIdle || opt.player == "active" || opt.player == "casual";
}

}  // namespace sim
