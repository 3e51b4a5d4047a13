#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "state/EntireData.h"

// The text form of the whole state for the cloud slot: the object-graph stream of an
// EntireData, encoded as Base64.
class SerializeData {
public:
    static std::string SetSerialization(const EntireData& data);
    // nullopt (with the reason in *error) when the text is not Base64 or its bytes are no
    // readable EntireData stream; nothing is thrown.
    static std::optional<EntireData> GetDeSerialization(std::string_view text, std::string* error = nullptr);
    // The slot holds the text's UTF-8 bytes; our strings already are UTF-8.
    static std::string StringToByte(std::string_view text) { return std::string(text); }
    static std::string ByteToString(std::string_view bytes) { return std::string(bytes); }
};
