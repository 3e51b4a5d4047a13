#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "network/Line.h"
#include "network/PriceData.h"
#include "network/StationNameData.h"
#include "platform/Color.h"

// The designer data of all 26 lines: names, colours, station names, sections and price models.
// Read once at start from the game's data folder (lines/<Line>.json and Json/<stationFileName>.json)
// and checked as it is read, so a broken or missing file stops the start with a message naming
// the file instead of failing later in a purchase.
class LineCatalog {
public:
    // The array lengths and train room a line's new-game LineData starts with.
    struct StartingRecord {
        std::int32_t stationSlots = 0;  // entries of hasStation
        std::int32_t sections = 0;      // entries of sectionExpanded, hasAllStations, connected, installed
        std::int32_t limitTrain = 0;    // room before any vehicle base: 10 on line 1, 0 elsewhere
    };

    // One line's data.
    struct Entry {
        Line line = Line::Line1;
        std::string lineName;      // display name, e.g. "1호선"
        std::string lineColorHex;  // "#RRGGBB" as written in the data
        engine::Color lineColor;
        std::string stationFileName;  // empty: the line has no station names
        StationNameData stationNames;
        PriceData priceData;
        StartingRecord starting;

        bool HasStationNames() const { return !stationNames.stations.empty(); }
    };

    // A data file that cannot be used. what() reads "<file>: <reason>".
    class LoadError : public std::runtime_error {
    public:
        LoadError(std::string file, std::string reason);
        const std::string& file() const { return file_; }
        const std::string& reason() const { return reason_; }

    private:
        std::string file_;
        std::string reason_;
    };

    // Reads and checks every line; throws LoadError at the first problem.
    static LineCatalog Load(const std::filesystem::path& dataDir);
    // Reads and checks one line's files on their own (the rules between lines are not looked at).
    static Entry LoadLine(const std::filesystem::path& dataDir, Line line);

    static std::filesystem::path LineFile(const std::filesystem::path& dataDir, Line line);
    static std::filesystem::path StationNameFile(const std::filesystem::path& dataDir,
                                                 std::string_view stationFileName);

    const Entry& Get(Line line) const { return entries_.at(static_cast<std::size_t>(LineIndex(line))); }
    // Indexed by Line value.
    const std::vector<Entry>& Entries() const { return entries_; }

    // Trains one line can hold at most: 20 bases of 10, 60 expansions of 5, and line 1's own 10.
    static constexpr int kMaxTrains = 510;

private:
    std::vector<Entry> entries_;
};
