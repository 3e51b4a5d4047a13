#pragma once
#include <vector>

#include "network/StationNames.h"

// A line's station names as read from its text resource; entry i names station slot i.
struct StationNameData {
    std::vector<StationNames> stations;
};
