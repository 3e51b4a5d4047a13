#include "state/SerializeData.h"

#include <new>

#include "state/Base64.h"
#include "state/nrbf/NrbfError.h"
#include "state/nrbf/NrbfReader.h"
#include "state/nrbf/NrbfWriter.h"

std::string SerializeData::SetSerialization(const EntireData& data) {
    thread_local std::string bytes;  // kept, like the reading buffer below
    if (bytes.capacity() > (size_t{1} << 20)) bytes = {};
    nrbf::NrbfWriter::Write(data, bytes);
    return Base64::Encode(bytes);
}

std::optional<EntireData> SerializeData::GetDeSerialization(std::string_view text, std::string* error) {
    // The bytes go to a buffer kept from one read to the next: a fresh one each time is a large
    // block, whose allocation makes the allocator sort through every small block freed before.
    thread_local std::string bytes;
    if (bytes.capacity() > (size_t{1} << 20)) bytes = {};
    if (!Base64::DecodeInto(text, bytes)) {
        if (error) *error = "not a Base64 text";
        return std::nullopt;
    }
    try {
        return nrbf::NrbfReader::ReadEntireData(bytes);
    } catch (const nrbf::NrbfError& e) {
        if (error) *error = e.what();
    } catch (const std::exception& e) {
        if (error) *error = dynamic_cast<const std::bad_alloc*>(&e) ? "out of memory" : e.what();
    }
    return std::nullopt;
}
