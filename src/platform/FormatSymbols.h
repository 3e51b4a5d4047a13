#pragma once

#include <cstddef>
#include <string_view>

// The separators and signs every number text uses (the Korean ones are the invariant ones), and
// the byte tests the format readers share.
namespace numberformat {

inline constexpr char kNegativeSign = '-';
inline constexpr char kDecimalSeparator = '.';
inline constexpr char kGroupSeparator = ',';
inline constexpr int kGroupSize = 3;
inline constexpr std::string_view kPerMille = "\xE2\x80\xB0";  // U+2030

inline bool IsPerMille(std::string_view f, std::size_t at) { return f.compare(at, kPerMille.size(), kPerMille) == 0; }

}  // namespace numberformat
