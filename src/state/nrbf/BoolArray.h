#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

// A stream holds a boolean array as one byte per element, 0 or 1; std::vector<bool> packs the
// elements into words. Moving them one by one costs more than the rest of a line record, so
// with libstdc++, whose bit iterators show their word, eight elements move at a time.
namespace nrbf {

// a becomes the n elements at p (0 or 1 each); false when a byte there is anything else.
// Bytes up to p + readable may be loaded, and are ignored past the array's end.
inline bool PackBools(const unsigned char* p, size_t n, size_t readable, std::vector<bool>& a) {
    if (a.size() != n) a.resize(n);  // every word is written below: room kept in a is used as it is
#if defined(__GLIBCXX__)
    static_assert(sizeof(*a.begin()._M_p) == 8, "64-bit words");
    uint64_t* w = a.begin()._M_p;
    // Byte i of eight (0 or 1) lands on bit i: the products of the bytes never overlap.
    auto pack = [](uint64_t x) { return (x * 0x0102040810204080ULL) >> 56; };
    uint64_t word = 0, seen = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t x;
        std::memcpy(&x, p + i, 8);
        seen |= x;
        word |= pack(x) << (i & 63);
        if ((i & 63) == 56) *w++ = std::exchange(word, 0);
    }
    if (const size_t k = n - i) {  // the last few, the unused bits of the last word left clear
        uint64_t x = 0;
        if (readable - i >= 8) {
            std::memcpy(&x, p + i, 8);
            x &= ~uint64_t{0} >> (64 - 8 * k);
        } else {
            std::memcpy(&x, p + i, k);
        }
        seen |= x;
        word |= pack(x) << (i & 63);
    }
    if (n & 63) *w = word;
    return (seen & 0xFEFEFEFEFEFEFEFEULL) == 0;
#else
    for (size_t i = 0; i < n; ++i) {
        if (p[i] > 1) return false;
        a[i] = p[i] != 0;
    }
    return true;
#endif
}

// Writes the elements of a to out as bytes 0 and 1 (a.size() bytes).
inline void UnpackBools(const std::vector<bool>& a, char* out) {
    const size_t n = a.size();
#if defined(__GLIBCXX__)
    const uint64_t* w = a.begin()._M_p;
    // Bit i of a byte spread to byte i: copy the byte everywhere, keep bit i in byte i, and
    // turn each nonzero byte into 1.
    auto eight = [](uint64_t bits) {
        const uint64_t x = ((bits & 0xFF) * 0x0101010101010101ULL) & 0x8040201008040201ULL;
        return ((x + 0x7F7F7F7F7F7F7F7FULL) >> 7) & 0x0101010101010101ULL;
    };
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const uint64_t x = eight(w[i >> 6] >> (i & 63));
        std::memcpy(out + i, &x, 8);
    }
    for (; i < n; ++i) out[i] = static_cast<char>((w[i >> 6] >> (i & 63)) & 1);
#else
    for (size_t i = 0; i < n; ++i) out[i] = a[i] ? 1 : 0;
#endif
}

}  // namespace nrbf
