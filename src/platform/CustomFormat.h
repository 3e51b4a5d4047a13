#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/FormatDigits.h"

namespace numberformat {

// The custom numeric formats in full: sections for positive, negative and zero, decimal points,
// grouping and scaling commas, % and ‰, E0 exponents, quoted and escaped literals. One section
// is read once into its layout, then the number is written through it.
class CustomFormat {
public:
    // Writes number (taken at its working precision; rounded here) in format.
    static void Append(std::string& out, FormatDigits& number, std::string_view format);

private:
    // Reads the section of format that starts at byte `section`.
    CustomFormat(std::string_view format, std::size_t section);
    // Start of section `which` (0 positive, 1 negative, 2 zero); 0 when it is missing or empty.
    static std::size_t FindSection(std::string_view f, int which);
    void Write(std::string& out, const FormatDigits& number) const;
    // An E or e at src - 1: the number's exponent for the first one of a scientific section,
    // the bytes as they stand otherwise. Returns the end of what it wrote.
    char* WriteExponentItem(char* w, char ch, std::size_t& src, bool& scientific, const FormatDigits& number) const;

    std::string_view format_;
    std::size_t section_;
    int digitCount_ = 0;   // placeholders
    int decimalPos_ = -1;  // placeholders before the decimal point
    int firstDigit_ = 0;   // integer places the leftmost '0' forces, counted from the point
    int lastDigit_ = 0;    // minus the decimal places the rightmost '0' forces
    int scaleAdjust_ = 0;  // powers of ten from %, ‰ and scaling commas
    bool scientific_ = false;
    bool thousandSeps_ = false;
};

}  // namespace numberformat
