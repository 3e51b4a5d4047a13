#include "state/Base64.h"

#include <array>
#include <cstdint>

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> Table() {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr auto kTable = Table();

bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out((bytes.size() + 2) / 3 * 4, '\0');
    char* w = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, w += 4) {
        const uint32_t v = (uint32_t(p[i]) << 16) | (uint32_t(p[i + 1]) << 8) | p[i + 2];
        w[0] = kAlphabet[v >> 18];
        w[1] = kAlphabet[(v >> 12) & 63];
        w[2] = kAlphabet[(v >> 6) & 63];
        w[3] = kAlphabet[v & 63];
    }
    if (const size_t rest = bytes.size() - i) {
        const uint32_t v = (uint32_t(p[i]) << 16) | (rest == 2 ? uint32_t(p[i + 1]) << 8 : 0);
        w[0] = kAlphabet[v >> 18];
        w[1] = kAlphabet[(v >> 12) & 63];
        w[2] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        w[3] = '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::string out(text.size() / 4 * 3 + 3, '\0');
    char* w = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    // Whole groups of four alphabet characters, the common case.
    while (end - p >= 4) {
        const int a = kTable[p[0]], b = kTable[p[1]], c = kTable[p[2]], d = kTable[p[3]];
        if ((a | b | c | d) < 0) break;
        const uint32_t v = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | uint32_t(d);
        w[0] = static_cast<char>(v >> 16);
        w[1] = static_cast<char>((v >> 8) & 0xFF);
        w[2] = static_cast<char>(v & 0xFF);
        w += 3;
        p += 4;
    }
    // The rest one character at a time: line breaks, spaces and the closing padding.
    uint32_t acc = 0;
    int have = 0;     // characters in the current group of four
    int padding = 0;  // '=' seen at the end
    for (; p < end; ++p) {
        const char ch = static_cast<char>(*p);
        if (Space(ch)) continue;
        if (ch == '=') {
            if (have < 2 || ++padding + have > 4) return std::nullopt;
            continue;
        }
        const int v = kTable[*p];
        if (v < 0 || padding) return std::nullopt;
        acc = (acc << 6) | static_cast<uint32_t>(v);
        if (++have == 4) {
            *w++ = static_cast<char>(acc >> 16);
            *w++ = static_cast<char>((acc >> 8) & 0xFF);
            *w++ = static_cast<char>(acc & 0xFF);
            acc = 0;
            have = 0;
        }
    }
    if (padding) {
        if (have + padding != 4) return std::nullopt;
        // Bits below the last whole byte must be zero in a canonical text.
        if (have == 2) {
            if (acc & 0xF) return std::nullopt;
            *w++ = static_cast<char>(acc >> 4);
        } else {
            if (acc & 0x3) return std::nullopt;
            *w++ = static_cast<char>(acc >> 10);
            *w++ = static_cast<char>((acc >> 2) & 0xFF);
        }
    } else if (have) {
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(w - out.data()));
    return out;
}
