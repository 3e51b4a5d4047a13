// libFuzzer target for the save-file reader: any bytes must be read or refused with an
// NrbfError, never crash, hang or run out of memory. What is read must write and read again
// to the same graph.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "state/nrbf/NrbfError.h"
#include "state/nrbf/NrbfReader.h"
#include "state/nrbf/NrbfWriter.h"

namespace {

template <class Read>
void Check(std::string_view bytes, Read read) {
    std::string again;
    try {
        again = nrbf::NrbfWriter::Write(read(bytes));
    } catch (const nrbf::NrbfError&) {
        return;
    }
    // Our own output must always be read, and give the same bytes once more.
    if (nrbf::NrbfWriter::Write(read(again)) != again) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes, [](std::string_view b) { return *nrbf::NrbfReader::ReadGeneralData(b); });
    Check(bytes, [](std::string_view b) { return nrbf::NrbfReader::ReadLineDataArray(b); });
    Check(bytes, [](std::string_view b) { return nrbf::NrbfReader::ReadEntireData(b); });
    return 0;
}
