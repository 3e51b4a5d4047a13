// Money earned, by where it came from, week by week.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace sim {

struct Ledger {
    enum Source { Touch, Connections, Rent, Bank, Cards, Rewards, kSources };
    static constexpr const char* kNames[kSources] = {"touch", "connections", "rent", "bank", "cards", "rewards"};
    // weeks[0] is the first day; weeks[k] the k-th week after it.
    std::vector<std::array<double, kSources>> weeks;
    std::array<double, kSources> firstMinutes{};  // within the first three minutes of play
    void Add(double t, double played, Source s, double v) {
        if (!(v > 0)) return;
        size_t w = t < 86400 ? 0 : 1 + static_cast<size_t>((t - 86400) / (7 * 86400.0));
        if (weeks.size() <= w) weeks.resize(w + 1, std::array<double, kSources>{});
        weeks[w][s] += v;
        if (played < 180) firstMinutes[s] += v;
    }
};

}  // namespace sim
