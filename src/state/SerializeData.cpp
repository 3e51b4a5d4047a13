#include "state/SerializeData.h"

#include <new>

#include "state/Base64.h"
#include "state/nrbf/NrbfError.h"
#include "state/nrbf/NrbfReader.h"
#include "state/nrbf/NrbfWriter.h"

std::string SerializeData::SetSerialization(const EntireData& data) {
    return Base64::Encode(nrbf::NrbfWriter::Write(data));
}

std::optional<EntireData> SerializeData::GetDeSerialization(std::string_view text, std::string* error) {
    std::optional<std::string> bytes = Base64::Decode(text);
    if (!bytes) {
        if (error) *error = "not a Base64 text";
        return std::nullopt;
    }
    try {
        return nrbf::NrbfReader::ReadEntireData(*bytes);
    } catch (const nrbf::NrbfError& e) {
        if (error) *error = e.what();
    } catch (const std::exception& e) {
        if (error) *error = dynamic_cast<const std::bad_alloc*>(&e) ? "out of memory" : e.what();
    }
    return std::nullopt;
}
