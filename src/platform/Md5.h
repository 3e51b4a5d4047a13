#pragma once
#include <string>
#include <string_view>

// The MD5 digest, only for the check texts of the old preference entries (not for security).
class Md5 {
public:
    // 32 lowercase hexadecimal digits.
    static std::string Hex(std::string_view bytes);
};
