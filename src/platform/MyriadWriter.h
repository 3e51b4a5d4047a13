#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/MyriadLayout.h"
#include "platform/PowersOfTen.h"

namespace numberformat {

// Amount texts in myriad units: each group of four digits is made in a register from a
// two-digit table and stored straight into the string, the literals go in fixed 16-byte copies,
// and the text is never copied again (a copy of bytes just stored piecemeal waits for them).
// The usual shapes are inline, so that an amount text written through NumberFormat::Compiled
// costs no call.
class MyriadWriter {
public:
    // Any layout with runs.
    static void Any(std::string& out, std::uint64_t v, const MyriadLayout& m) {
        switch (m.runs) {
            case 1: Runs<1>(out, v, m); return;
            case 2: Runs<2>(out, v, m); return;
            case 3: Runs<3>(out, v, m); return;
            default: Loop(out, v, m); return;
        }
    }

    // Any number of runs, any length; with room made as needed.
    [[gnu::noinline]] static void Loop(std::string& out, std::uint64_t v, const MyriadLayout& m);

    // The game's unit texts: one to three runs, at most 48 bytes, the first run at most four
    // digits, and a string with room for 64 more bytes. Everything else goes the general way,
    // so that this one has no call to make room (and keeps few registers to save).
    // Plain: known to have no lead, no '0' and room for every number in 48 bytes.
    template <int N, bool Plain = false>
    static void Runs(std::string& out, std::uint64_t v, const MyriadLayout& m) {
        const int width = Plain ? DigitCount(v) : std::max(DigitCount(v), static_cast<int>(m.firstZero));
        const std::size_t length = m.fixedLength + static_cast<std::size_t>(width);
        const std::size_t old = out.size();
        if (width > 4 * N || (!Plain && length > 64 - kSlack) || old + 64 > out.capacity()) [[unlikely]] {
            Loop(out, v, m);
            return;
        }
        std::uint32_t lengths;  // read before the stores below, which might reach m as far as the compiler knows
        std::memcpy(&lengths, m.literalLength, 4);
        out.append(64, '\0');  // within the capacity: no allocation, and the compiler fills it in place
        char* w = out.data() + old;
        if constexpr (!Plain) {
            std::memcpy(w, m.lead, kSlack);
            w += m.leadLength;
        }
        constexpr std::uint64_t below = N == 1 ? 1 : N == 2 ? 10000 : 100000000;
        const std::uint64_t top = v / below;
        const std::uint32_t rest = static_cast<std::uint32_t>(v - top * below);
        // How far each group's characters shift to leave its digits of the number, by width.
        const std::uint32_t shifts = kShifts[N - 1][width];
        w = PutShifted(w, GroupChars(static_cast<std::uint32_t>(top)), shifts & 0xFF);
        std::memcpy(w, m.literal[0], kSlack);
        w += lengths & 0xFF;
        if constexpr (N == 3) {
            w = PutShifted(w, GroupChars(rest / 10000), (shifts >> 8) & 0xFF);
            lengths >>= 8;
            std::memcpy(w, m.literal[1], kSlack);
            w += lengths & 0xFF;
        }
        if constexpr (N >= 2) {
            w = PutShifted(w, GroupChars(rest % 10000), shifts >> (8 * (N - 1)));
            lengths >>= 8;
            std::memcpy(w, m.literal[N - 1], kSlack);
            w += lengths & 0xFF;
        }
        out.erase(old + length);
    }

    // Decimal digits of v; 0 for 0.
    static int DigitCount(std::uint64_t v) {
        const int bits = 64 - __builtin_clzll(v | 1);
        const int n = (bits * 1233) >> 12;  // bits * log10(2), at most one short
        return n + (v >= kPow10[n] ? 1 : 0);
    }

private:
    // Every store may run this far past its piece.
    static constexpr std::size_t kSlack = 16;

    // The two digit characters of 0 to 99, the first in the lower byte.
    static constexpr std::array<std::uint16_t, 100> kTwoDigits = [] {
        std::array<std::uint16_t, 100> t{};
        for (int i = 0; i < 100; ++i) t[i] = static_cast<std::uint16_t>(('0' + i / 10) | (('0' + i % 10) << 8));
        return t;
    }();

    // The four digit characters of g < 10^4, the first in the lowest byte.
    static std::uint32_t GroupChars(std::uint32_t g) {
        return kTwoDigits[g / 100] | (static_cast<std::uint32_t>(kTwoDigits[g % 100]) << 16);
    }
    // For N runs and a number of `width` digits (at most 4N), byte i: the bits the characters of
    // group i shift by (8 for each of its places the number does not reach).
    static constexpr std::array<std::array<std::uint32_t, 13>, 3> kShifts = [] {
        std::array<std::array<std::uint32_t, 13>, 3> t{};
        for (int n = 1; n <= 3; ++n)
            for (int width = 0; width <= 4 * n; ++width)
                for (int i = 0; i < n; ++i) {
                    const int count = std::clamp(width - 4 * (n - 1 - i), 0, 4);
                    t[n - 1][width] |= static_cast<std::uint32_t>(8 * (4 - count)) << (8 * i);
                }
        return t;
    }();
    // A group's characters shifted by `shift` bits: a store of four bytes that advances by the
    // characters left.
    static char* PutShifted(char* w, std::uint32_t chars, std::uint32_t shift) {
        const std::uint32_t last = static_cast<std::uint32_t>(static_cast<std::uint64_t>(chars) >> shift);
        std::memcpy(w, &last, 4);
        return w + 4 - (shift >> 3);
    }
    // The last `count` (0 to 4) of a group's characters: a store of four bytes that advances by count.
    static char* PutLast(char* w, std::uint32_t chars, int count) {
        const std::uint32_t last = static_cast<std::uint32_t>(static_cast<std::uint64_t>(chars) >> (8 * (4 - count)));
        std::memcpy(w, &last, 4);
        return w + count;
    }
    // The last `count` digits of v, zeros in front where v has fewer.
    static char* PutDigits(char* w, std::uint64_t v, int count);
    // Room for `length` characters and the spare bytes; a fixed 64 where that is enough, which
    // the compiler fills without a call.
    static char* Room(std::string& out, std::size_t old, std::size_t length);
};

}  // namespace numberformat
