/*
 * Reads the statistics' settings from a JSON file, starting from the built-in values and replacing
 * each one only when the file holds an acceptable value. A file that cannot be read or is not an
 * object leaves all of them built in, while one bad entry costs only itself. Problems are added as
 * text to the caller's list.
 */
#include "stats/StatsSettings.h"

#include <nlohmann/json.hpp>

#include "platform/DesignerValues.h"
#include "platform/FileSystem.h"

using nlohmann::json;

StatsSettings StatsSettings::Load(const std::string& file, std::vector<std::string>* errors) {
    StatsSettings s;
    std::vector<std::string> local;
    // Without a caller's list the messages go to a local one and are dropped on return, so the
    // checks below need no null test.
    std::vector<std::string>& errs = errors ? *errors : local;
    auto bytes = engine::FileSystem::ReadAll(file);
    if (!bytes) {
        errs.push_back("stats.json cannot be read; using the built-in values");
        return s;
    }
    // The false turns parse exceptions off; malformed text comes back as a discarded value
    // instead.
    json root = json::parse(*bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        errs.push_back("stats.json is not a JSON object; using the built-in values");
        return s;
    }
    if (const json* v = engine::DesignerValue(root, "samplePeriodSeconds")) {
        if (v->is_number() && v->get<double>() >= 1 && v->get<double>() <= 600)
            s.samplePeriodSeconds = v->get<double>();
        else errs.push_back("stats.json: samplePeriodSeconds must be 1 to 600 seconds; the built-in value stays");
    }
    if (const json* v = engine::DesignerValue(root, "pointsPerSeries")) {
        // A value written as 400.0 is refused, being a float in JSON. The range is tested as long
        // long, before the narrowing to int.
        if (v->is_number_integer() && v->get<long long>() >= 16 && v->get<long long>() <= 4000)
            s.pointsPerSeries = v->get<int>();
        else
            errs.push_back(
                "stats.json: pointsPerSeries must be a whole number of 16 to 4000; the built-in value stays");
    }
    if (const json* v = engine::DesignerValue(root, "writePeriodSeconds")) {
        if (v->is_number() && v->get<double>() >= 0 && v->get<double>() <= 3600)
            s.writePeriodSeconds = v->get<double>();
        else errs.push_back("stats.json: writePeriodSeconds must be 0 to 3600 seconds; the built-in value stays");
    }
    return s;
}
