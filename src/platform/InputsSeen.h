#pragma once
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Remembers the values a set of texts was last made from, so a refresh that runs every second
// can leave them be while nothing they show has changed (formatting amounts is the costly part).
class InputsSeen {
public:
    // True when `values` differ from the last ones (or none were seen yet); remembers them.
    bool Changed(std::span<const std::uint64_t> values) {
        if (seen_ && std::equal(last_.begin(), last_.end(), values.begin(), values.end())) return false;
        last_.assign(values.begin(), values.end());
        seen_ = true;
        return true;
    }

private:
    std::vector<std::uint64_t> last_;
    bool seen_ = false;
};

}  // namespace engine
