#pragma once

#include <string_view>

#include "platform/NumberFormat.h"
#include "platform/SimpleFormat.h"

namespace numberformat {

// Formats passed as text, taken apart on first use and kept per thread by their bytes, so a
// text written over and over finds its format again without reading it.
class FormatCache {
public:
    // The format as placeholders, commas and literals; null when it has another shape.
    static const SimpleFormat* Simple(std::string_view f);
    // The format as runs of myriad units (up to 32 bytes); null when it has another shape.
    static const NumberFormat::MyriadLayout* Myriad(std::string_view f);
    // The myriad layout of any format, runs 0 when it is not of that shape.
    static void MakeMyriad(std::string_view f, NumberFormat::MyriadLayout& m);
};

}  // namespace numberformat
