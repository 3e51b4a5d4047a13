#pragma once
#include <string>
#include <vector>

// Values of the state's one-time repairs, read from data/state.json: the integrity keys and
// the private text that check the old protected preference entries, and the share of money
// the balance revision leaves by the most recently opened line. A bad entry is logged and
// left out: without keys no protected entry is trusted; without ratios the built-in table holds.
struct StateSettings {
    std::vector<std::string> integrityKeys;  // five of 8 characters, or none
    std::string privateText;
    std::vector<float> moneyReductionRatio;  // 26 shares in (0, 1]

    StateSettings();
    static StateSettings Load(const std::string& file, std::vector<std::string>* errors = nullptr);
    // Read once per process from the game's data folder (problems go to the log).
    static const StateSettings& Get();
};
