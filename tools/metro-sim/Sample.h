// One row of progress.csv.
#pragma once

namespace sim {

struct Sample {
    double t, money, income, timeIncome, passengers, limit;
    int linesOpen, trains, reputation, revenue;
    double rentIncome;
};

}  // namespace sim
