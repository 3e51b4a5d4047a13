#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace numberformat {

// Most formats in the game are placeholders, commas and unit literals ("####억####만",
// "#,##0"). Those are taken apart once and kept as a literal and runs of placeholders, each run
// followed by its literal; a number then goes in as a few block copies instead of a pass over
// the format per digit.
struct SimpleFormat {
    // Short copies move 16 bytes at once; every source and destination they use has that many
    // spare bytes behind it.
    static constexpr std::size_t kSlack = 16;

    struct Run {
        int highest;  // placeholder positions of the run, counted from the right, 1 the last
        int lowest;
        std::uint32_t literalStart;  // the literal after the run, into literals
        std::uint32_t literalLength;
    };
    std::uint32_t leadLength = 0;  // the literal before the first placeholder, at literals[0]
    std::vector<Run> runs;
    std::string literals;  // followed by kSlack spare bytes
    int firstZero = 0;     // position, from the right, of the leftmost '0'; 0 when there is none
    bool grouped = false;
    bool compact = false;  // no grouping, at most 24 digits with the padding, short literals and runs

    // Takes f apart; false when it is not of this shape (a decimal point, a percent, sections,
    // exponents, scaling commas).
    bool Compile(std::string_view f);
};

}  // namespace numberformat
