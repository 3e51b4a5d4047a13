#pragma once
#include <memory>
#include <string>
#include <vector>

#include "state/EntireData.h"

// Whether a state read from the cloud slot can replace the one in play: every record there,
// as many lines as this game has, each line's arrays as long as the game's own, amounts and
// counters in their ranges. A slot written by another game or damaged on the way fails here
// before anything local is touched.
class CloudSlotCheck {
public:
    // "" when the state is usable, else the first problem found.
    static std::string Problem(const EntireData& data, const std::vector<std::shared_ptr<LineData>>& current);
};
