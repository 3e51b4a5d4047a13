#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine {

// Remembers the values a set of texts was last made from, so a refresh that runs every second
// can leave them be while nothing they show has changed (formatting amounts is the costly part).
class InputsSeen {
public:
    // True when `values` differ from the last ones (or none were seen yet); remembers them.
    bool Changed(std::initializer_list<std::uint64_t> values) { return Changed(values.begin(), values.size()); }
    bool Changed(const std::uint64_t* values, std::size_t count) {
        if (seen_ && last_.size() == count && std::equal(last_.begin(), last_.end(), values)) return false;
        last_.assign(values, values + count);
        seen_ = true;
        return true;
    }
    // The next refresh makes the texts again, whatever the values (after texts were bound anew).
    void Forget() { seen_ = false; }

private:
    std::vector<std::uint64_t> last_;
    bool seen_ = false;
};

}  // namespace engine
