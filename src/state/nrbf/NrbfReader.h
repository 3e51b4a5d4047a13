#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "state/EntireData.h"
#include "state/GeneralData.h"
#include "state/LineData.h"

namespace nrbf {

// Reads the saved records back from a binary object-graph stream. Every stream is untrusted:
// only the known record classes are built, matched by class name, member names and member
// types; every length is checked against the bytes left before anything is allocated; ids,
// references, enumeration values, booleans, date-times and UTF-8 are checked; nesting is kept
// on an explicit stack. Anything else is refused with an NrbfError that gives the reason and
// the byte offset. Members a record's class lacks in the stream (an older save) read as zero,
// false or null; extra primitive or text members are read and dropped, as BinaryFormatter does.
class NrbfReader {
public:
    // Streams longer than this are refused without being looked at; a save is a few kilobytes.
    static constexpr size_t kMaxStreamBytes = size_t{64} << 20;
    // What the records built from a stream may hold beyond twice the stream's size (array
    // elements and text bytes, counting every copy of a shared text or array), so that a few
    // references or one run of nulls cannot make a small stream fill the memory.
    static constexpr size_t kExpansionSlack = size_t{1} << 18;

    // The usual layout is read in one pass (NrbfDirectReader); any other stream, and every
    // refusal, goes through the two passes below.
    static std::shared_ptr<GeneralData> ReadGeneralData(std::string_view bytes);
    static std::vector<std::shared_ptr<LineData>> ReadLineDataArray(std::string_view bytes);
    static EntireData ReadEntireData(std::string_view bytes);

    // The same reads by the two passes alone: a flat table of every record of the stream, then
    // the typed records from the root down.
    static std::shared_ptr<GeneralData> TwoPassGeneralData(std::string_view bytes);
    static std::vector<std::shared_ptr<LineData>> TwoPassLineDataArray(std::string_view bytes);
    static EntireData TwoPassEntireData(std::string_view bytes);
};

}  // namespace nrbf
