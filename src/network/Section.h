#pragma once
#include <cstdint>
#include <string>

// A named stretch of one line: station slots `from` to `to`, both included. The name is what the
// purchase dialogs and the expansion-ticket toast show.
struct Section {
    std::string name;
    std::int32_t from = 0;
    std::int32_t to = 0;
};
