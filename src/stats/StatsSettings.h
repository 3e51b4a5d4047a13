#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The statistics' designer values (data/stats.json), each checked as it is read; a value
// that is missing or out of range keeps its built-in value and is reported.
struct StatsSettings {
    double samplePeriodSeconds = 10;
    int pointsPerSeries = 400;
    double writePeriodSeconds = 60;

    static StatsSettings Load(const std::string& file, std::vector<std::string>* errors = nullptr);
};
