// libFuzzer target for the save-file reader: any bytes must be read or refused with an
// NrbfError, never crash, hang or run out of memory. What is read must write and read again
// to the same graph. The one-pass reader may step aside, but what it reads the two-pass
// reader must read to the same graph.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "state/nrbf/NrbfDirectReader.h"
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

template <class Direct, class TwoPass>
void Compare(std::string_view bytes, Direct direct, TwoPass twoPass) {
    const std::optional<std::string> fast = direct(bytes);
    if (!fast) return;
    try {
        if (nrbf::NrbfWriter::Write(twoPass(bytes)) != *fast) std::abort();
    } catch (const nrbf::NrbfError&) {
        std::abort();  // the one-pass reader took a stream the two-pass reader refuses
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using nrbf::NrbfDirectReader;
    using nrbf::NrbfReader;
    using nrbf::NrbfWriter;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes, [](std::string_view b) { return *NrbfReader::ReadGeneralData(b); });
    Check(bytes, [](std::string_view b) { return NrbfReader::ReadLineDataArray(b); });
    Check(bytes, [](std::string_view b) { return NrbfReader::ReadEntireData(b); });
    Compare(
        bytes,
        [](std::string_view b) -> std::optional<std::string> {
            auto g = NrbfDirectReader::ReadGeneralData(b);
            return g ? std::optional(NrbfWriter::Write(*g)) : std::nullopt;
        },
        [](std::string_view b) { return *NrbfReader::TwoPassGeneralData(b); });
    Compare(
        bytes,
        [](std::string_view b) -> std::optional<std::string> {
            auto l = NrbfDirectReader::ReadLineDataArray(b);
            return l ? std::optional(NrbfWriter::Write(*l)) : std::nullopt;
        },
        [](std::string_view b) { return NrbfReader::TwoPassLineDataArray(b); });
    Compare(
        bytes,
        [](std::string_view b) -> std::optional<std::string> {
            auto e = NrbfDirectReader::ReadEntireData(b);
            return e ? std::optional(NrbfWriter::Write(*e)) : std::nullopt;
        },
        [](std::string_view b) { return NrbfReader::TwoPassEntireData(b); });
    return 0;
}
