#pragma once

#include <cstdint>

namespace numberformat {

// How a format of myriad units is written ("####자####해####경": runs of four placeholders
// ending at the unit boundaries under a first run that takes every digit left of them,
// literals of up to 16 bytes, no grouping); runs is 0 for a format of another shape.
struct MyriadLayout {
    std::uint8_t runs = 0;
    std::uint8_t firstZero = 0;  // position of the leftmost '0' from the right, 0 for none
    std::uint8_t leadLength = 0;
    std::uint8_t literalLength[8] = {};
    std::uint32_t fixedLength = 0;  // the lead and every literal
    char lead[16] = {};
    char literal[8][16] = {};  // the literal after each run
};

}  // namespace numberformat
