#include "state/Base64.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define METRO_BASE64_SSSE3 1
#endif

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

#if METRO_BASE64_SSSE3
// Sixteen characters at a time with SSSE3 (every x86-64 processor of the last fifteen years
// has it; the others take the loops below). The cloud text of a late game is some 11,000
// characters, and the table loops spend longer on it than on reading the state itself.
bool HasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

// Encodes whole blocks of 12 bytes while 16 can be loaded; returns the bytes done.
__attribute__((target("ssse3"))) size_t EncodeBlocks(const unsigned char* p, size_t n, char* w) {
    size_t i = 0;
    for (; i + 16 <= n; i += 12, w += 16) {
        __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // Each group of three bytes a b c into a lane b a c b, then the four 6-bit indices
        // into the lane's four bytes.
        in = _mm_shuffle_epi8(in, _mm_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10));
        const __m128i hi = _mm_mulhi_epu16(_mm_and_si128(in, _mm_set1_epi32(0x0fc0fc00)), _mm_set1_epi32(0x04000040));
        const __m128i lo = _mm_mullo_epi16(_mm_and_si128(in, _mm_set1_epi32(0x003f03f0)), _mm_set1_epi32(0x01000010));
        const __m128i index = _mm_or_si128(hi, lo);
        // Index to character by the offset of its range: A-Z, a-z, 0-9, '+', '/'.
        __m128i range = _mm_subs_epu8(index, _mm_set1_epi8(51));  // 0 below 52, then 1..12
        range = _mm_or_si128(range, _mm_and_si128(_mm_cmpgt_epi8(_mm_set1_epi8(26), index), _mm_set1_epi8(13)));
        const __m128i offsets = _mm_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                              '0' - 52, '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
        const __m128i text = _mm_add_epi8(_mm_shuffle_epi8(offsets, range), index);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(w), text);
    }
    return i;
}

// Decodes whole blocks of 16 alphabet characters into 12 bytes each, writing 16 (the caller
// leaves room); stops at the first block with anything else. Returns the characters done.
__attribute__((target("ssse3"))) size_t DecodeBlocks(const unsigned char* p, size_t n, char* w) {
    size_t i = 0;
    for (; i + 16 <= n; i += 16, w += 12) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // A character is valid unless its low nibble's entry and its high nibble's class share
        // a bit: classes 1 ('+' '/'), 2 (digits), 4 (A-O, a-o), 8 (P-Z, p-z), 0x10 (none valid;
        // every low nibble has that bit). Bytes from 0x80 up have high nibbles 8-F.
        const __m128i high = _mm_and_si128(_mm_srli_epi32(c, 4), _mm_set1_epi8(0x0F));
        const __m128i low = _mm_and_si128(c, _mm_set1_epi8(0x0F));
        const __m128i invalidFor = _mm_shuffle_epi8(_mm_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                                                                  0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A),
                                                    low);
        const __m128i classOf = _mm_shuffle_epi8(_mm_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10,
                                                               0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10),
                                                 high);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(invalidFor, classOf), _mm_setzero_si128())) != 0xFFFF) break;
        // Character to value: add the offset of its range, found by the high nibble ('/' one
        // place lower than '+', whose high nibble it shares).
        const __m128i range = _mm_add_epi8(high, _mm_cmpeq_epi8(c, _mm_set1_epi8('/')));
        const __m128i shift =
            _mm_shuffle_epi8(_mm_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0), range);
        const __m128i values = _mm_add_epi8(c, shift);
        // Four 6-bit values per lane into 24 bits, then the three bytes of each lane in order.
        const __m128i pairs = _mm_maddubs_epi16(values, _mm_set1_epi32(0x01400140));
        const __m128i lanes = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00011000));
        const __m128i bytes =
            _mm_shuffle_epi8(lanes, _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(w), bytes);
    }
    return i;
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// The same as EncodeBlocks, 24 bytes into 32 characters at a time: each 128-bit half takes
// 12 bytes, so the work is the SSSE3 one on both halves at once.
__attribute__((target("avx2"))) size_t EncodeBlocks32(const unsigned char* p, size_t n, char* w) {
    size_t i = 0;
    for (; i + 28 <= n; i += 24, w += 32) {
        __m256i in =
            _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i))),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 12)), 1);
        in = _mm256_shuffle_epi8(in, _mm256_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10, 1, 0, 2, 1, 4,
                                                      3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10));
        const __m256i hi =
            _mm256_mulhi_epu16(_mm256_and_si256(in, _mm256_set1_epi32(0x0fc0fc00)), _mm256_set1_epi32(0x04000040));
        const __m256i lo =
            _mm256_mullo_epi16(_mm256_and_si256(in, _mm256_set1_epi32(0x003f03f0)), _mm256_set1_epi32(0x01000010));
        const __m256i index = _mm256_or_si256(hi, lo);
        __m256i range = _mm256_subs_epu8(index, _mm256_set1_epi8(51));
        range = _mm256_or_si256(range,
                                _mm256_and_si256(_mm256_cmpgt_epi8(_mm256_set1_epi8(26), index), _mm256_set1_epi8(13)));
        const __m256i offsets = _mm256_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                                 '0' - 52, '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0,
                                                 'a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                                 '0' - 52, '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
        const __m256i text = _mm256_add_epi8(_mm256_shuffle_epi8(offsets, range), index);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(w), text);
    }
    return i;
}

// The same as DecodeBlocks, 32 characters into 24 bytes at a time (writing 32): each half of the
// register is one block of 16 as above, and the two halves' bytes are then put side by side.
__attribute__((target("avx2"))) size_t DecodeBlocks32(const unsigned char* p, size_t n, char* w) {
    size_t i = 0;
    const __m256i invalidTable = _mm256_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13,
                                                  0x1A, 0x1B, 0x1B, 0x1B, 0x1A, 0x15, 0x11, 0x11, 0x11, 0x11, 0x11,
                                                  0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m256i classTable = _mm256_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10,
                                                0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08,
                                                0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    const __m256i shiftTable = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 19, 4,
                                                -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i order = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6, 5, 4, 10,
                                           9, 8, 14, 13, 12, -1, -1, -1, -1);
    for (; i + 32 <= n; i += 32, w += 24) {
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
        const __m256i high = _mm256_and_si256(_mm256_srli_epi32(c, 4), _mm256_set1_epi8(0x0F));
        const __m256i low = _mm256_and_si256(c, _mm256_set1_epi8(0x0F));
        const __m256i invalidFor = _mm256_shuffle_epi8(invalidTable, low);
        const __m256i classOf = _mm256_shuffle_epi8(classTable, high);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(invalidFor, classOf), _mm256_setzero_si256())) !=
            -1)
            break;
        const __m256i range = _mm256_add_epi8(high, _mm256_cmpeq_epi8(c, _mm256_set1_epi8('/')));
        const __m256i values = _mm256_add_epi8(c, _mm256_shuffle_epi8(shiftTable, range));
        const __m256i pairs = _mm256_maddubs_epi16(values, _mm256_set1_epi32(0x01400140));
        const __m256i lanes = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
        const __m256i bytes = _mm256_shuffle_epi8(lanes, order);
        const __m256i packed = _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(w), packed);
    }
    return i;
}

bool HasAvx512Vbmi() {
    static const bool has = __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw");
    return has;
}

// Character to value for the 128 codes below 0x80; 0x80 for those outside the alphabet.
struct AsciiValues {
    alignas(64) int8_t v[128];
    constexpr AsciiValues() : v() {
        for (auto& x : v) x = static_cast<int8_t>(0x80);
        for (int i = 0; i < 64; ++i) v[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
};
constexpr AsciiValues kAsciiValues;

// Where each of the 48 bytes sits in the 16 lanes of merged values: the three low bytes of each
// lane, highest first.
struct LaneBytes {
    alignas(64) int8_t v[64];
    constexpr LaneBytes() : v() {
        for (int k = 0; k < 48; ++k) v[k] = static_cast<int8_t>(k / 3 * 4 + 2 - k % 3);
    }
};
constexpr LaneBytes kLaneBytes;

// 64 characters into 48 bytes at a time with AVX-512 VBMI: one table look-up of all 64 through
// two registers, a character refused where its value or itself has the top bit, the 6-bit values
// merged as above, and the 48 bytes gathered and stored (exactly 48). Stops at the first block
// with anything else; returns the characters done.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) size_t DecodeBlocks64(const unsigned char* p, size_t n,
                                                                             char* w) {
    const __m512i low = _mm512_load_si512(reinterpret_cast<const void*>(kAsciiValues.v));
    const __m512i high = _mm512_load_si512(reinterpret_cast<const void*>(kAsciiValues.v + 64));
    const __m512i gather = _mm512_load_si512(reinterpret_cast<const void*>(kLaneBytes.v));
    size_t i = 0;
    for (; i + 64 <= n; i += 64, w += 48) {
        const __m512i c = _mm512_loadu_si512(reinterpret_cast<const void*>(p + i));
        const __m512i values = _mm512_permutex2var_epi8(low, c, high);
        if (_mm512_movepi8_mask(_mm512_or_si512(values, c)) != 0) break;
        const __m512i pairs = _mm512_maddubs_epi16(values, _mm512_set1_epi32(0x01400140));
        const __m512i lanes = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00011000));
        const __mmask64 first48 = 0x0000FFFFFFFFFFFFULL;
        _mm512_mask_storeu_epi8(w, first48, _mm512_maskz_permutexvar_epi8(first48, gather, lanes));
    }
    return i;
}
#endif
}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out((bytes.size() + 2) / 3 * 4, '\0');
    char* w = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t i = 0;
#if METRO_BASE64_SSSE3
    if (HasAvx2()) {
        i = EncodeBlocks32(p, bytes.size(), w);
        w += i / 3 * 4;
    }
    if (HasSsse3()) {
        const size_t done = EncodeBlocks(p + i, bytes.size() - i, w);
        i += done;
        w += done / 3 * 4;
    }
#endif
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

bool Base64::DecodeInto(std::string_view text, std::string& out) {
    // Room for the last block's spare bytes (eight past 24, four past 12).
    out.resize(text.size() / 4 * 3 + 16);
    char* w = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
#if METRO_BASE64_SSSE3
    if (HasAvx512Vbmi()) {
        const size_t done = DecodeBlocks64(p, text.size(), w);
        p += done;
        w += done / 4 * 3;
    }
    if (HasAvx2()) {
        const size_t done = DecodeBlocks32(p, static_cast<size_t>(end - p), w);
        p += done;
        w += done / 4 * 3;
    }
    if (HasSsse3()) {
        const size_t done = DecodeBlocks(p, static_cast<size_t>(end - p), w);
        p += done;
        w += done / 4 * 3;
    }
#endif
    // Whole groups of four alphabet characters, the common case.
    while (end - p >= 4) {
        // NOLINTNEXTLINE(bugprone-signed-char-misuse): -1 marks what is not in the alphabet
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
            if (have < 2 || ++padding + have > 4) return false;
            continue;
        }
        const int v = kTable[*p];  // NOLINT(bugprone-signed-char-misuse): -1 as above
        if (v < 0 || padding) return false;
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
        if (have + padding != 4) return false;
        // Bits below the last whole byte must be zero in a canonical text.
        if (have == 2) {
            if (acc & 0xF) return false;
            *w++ = static_cast<char>(acc >> 4);
        } else {
            if (acc & 0x3) return false;
            *w++ = static_cast<char>(acc >> 10);
            *w++ = static_cast<char>((acc >> 2) & 0xFF);
        }
    } else if (have) {
        return false;
    }
    out.resize(static_cast<size_t>(w - out.data()));
    return true;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::string out;
    if (!DecodeInto(text, out)) return std::nullopt;
    return out;
}
