#include "platform/Color.h"

#include <cctype>
#include <cstdlib>

namespace engine {

bool Color::FromHex(const std::string& hex, Color& out) {
    if (hex.size() != 7 && hex.size() != 9) return false;
    if (hex[0] != '#') return false;
    for (size_t i = 1; i < hex.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(hex[i]))) return false;
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        char buf[3] = {hex[i + 1], hex[i + 2], 0};
        char* end = nullptr;
        long v = std::strtol(buf, &end, 16);
        if (end != buf + 2) return false;
        ch[i / 2] = static_cast<float>(v) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

}  // namespace engine
