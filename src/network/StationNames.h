#pragma once
#include <string>

// The display name of one station slot.
struct StationNames {
    std::string name;
};
