#pragma once
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "economy/IncomeSource.h"
#include "stats/StatsSeries.h"

// What the statistics panel shows, as kept in "history.json" beside the save files: money,
// income per second and passengers over play time, the income of each source added up over
// play time, the play hours at which each line opened, and the last spans the game was
// closed. Small by construction: every series is a StatsSeries with its cap.
class StatsHistory {
public:
    static constexpr std::string_view kFileName = "history.json";
    static constexpr int kVersion = 1;
    static constexpr size_t kMaxAways = 20;
    static constexpr int kLines = 26;

    struct Away {
        double t = 0;        // play time at the start after it
        double seconds = 0;  // how long the game was closed
        double income = 0;   // what the offline revenue paid
    };

    explicit StatsHistory(size_t cap = 400);

    StatsSeries money, income, passengers;
    std::array<StatsSeries, kIncomeSources> sources;  // cumulative income by source
    std::array<double, kIncomeSources> totals{};      // the sources' totals up to now
    // Play hours at which a line was first seen open; -1 for a line open before the history.
    std::map<int, double> lineOpened;
    std::vector<Away> aways;
    // Income per second the rent adds to the base income (tenants leave no other trace in the
    // save); -1 until the first sample seeds it from the facilities.
    double rentBase = -1;

    size_t cap() const { return cap_; }
    bool empty() const;
    void NoteAway(const Away& a);
    // Back to play time t (an older save loaded, a reset): what came after it did not happen.
    void Rewind(double t);

    std::string ToJson() const;
    // The history of a file's text; throws std::runtime_error naming what is wrong.
    static StatsHistory FromJson(std::string_view text, size_t cap);

private:
    // The text of each series as last written, point by point: most points are the same from
    // one write to the next, and their digits are copied instead of worked out again.
    struct SeriesText {
        std::vector<StatsSeries::Point> points;
        std::vector<size_t> starts;  // where each point's text begins
        std::string text;            // "[t,v],[t,v]..."
    };
    static void AppendPoints(std::string& out, const StatsSeries& s, SeriesText& kept);

    size_t cap_;
    mutable std::array<SeriesText, 3 + kIncomeSources> texts_;
};
