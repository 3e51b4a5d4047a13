// What a run writes: money by source week by week, the pacing figures a balance pass aims at,
// and the chart.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Ledger.h"
#include "Options.h"
#include "Sample.h"
#include "SessionLog.h"

namespace sim {

class Report {
public:
    // sources.csv: the first day, then week by week.
    static void Sources(const std::string& file, const Ledger& ledger);
    // summary.txt (also printed): the figures of the targets, with the command.
    static void Summary(const std::string& file, const Options& opt, const std::vector<std::pair<int, double>>& opened,
                        const std::vector<double>& openedPlayed,
                        const std::vector<std::pair<double, double>>& purchases, const Ledger& ledger,
                        const std::vector<SessionLog>& sessions);
    // progress.svg: money, income and passengers above, lines opened below.
    static void Chart(const std::string& file, const std::vector<Sample>& samples,
                      const std::vector<std::pair<int, double>>& opened, const Options& opt);
};

}  // namespace sim
