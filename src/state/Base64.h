#pragma once
#include <optional>
#include <string>
#include <string_view>

// Base64 with the standard alphabet and closing '=' padding, without line breaks.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // nullopt unless the text is Base64 of whole bytes; spaces and line breaks between
    // characters are skipped, as .NET's decoder does.
    static std::optional<std::string> Decode(std::string_view text);
    // The same into out, whose memory is used again (out is undefined when false).
    static bool DecodeInto(std::string_view text, std::string& out);
};
