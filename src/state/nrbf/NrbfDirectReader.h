#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "state/EntireData.h"
#include "state/GeneralData.h"
#include "state/LineData.h"

namespace nrbf {

// Reads, in one pass and straight into the records, a stream laid out the way our writer and
// BinaryFormatter lay out the saved graphs: ids numbered as first met, each class in the known
// layout, records and arrays in the order of the references to them, each referred to once,
// texts where first met. It
// gives nothing (null, nullopt) for a stream of any other shape and for any fault: NrbfReader
// then reads that stream with its two passes, which take every accepted shape and give the
// reason of a refusal. What this reader accepts, the two-pass reader accepts with the same
// result.
class NrbfDirectReader {
public:
    static std::shared_ptr<GeneralData> ReadGeneralData(std::string_view bytes);
    static std::optional<std::vector<std::shared_ptr<LineData>>> ReadLineDataArray(std::string_view bytes);
    static std::optional<EntireData> ReadEntireData(std::string_view bytes);
};

}  // namespace nrbf
