/*
 * Splits the number into groups of four digits from the right, then writes them left to right,
 * each followed by its literal. Fixed-size copies spill past their piece, so pieces must go in
 * order: each covers the spill before it, and the final erase cuts the rest.
 */
#include "platform/MyriadWriter.h"

namespace numberformat {

// Fills backwards from the end and, unlike PutLast, stores nothing beyond it.
char* MyriadWriter::PutDigits(char* w, std::uint64_t v, int count) {
    char* const end = w + count;
    char* p = end;
    for (; count >= 2; count -= 2) {
        p -= 2;
        std::memcpy(p, &kTwoDigits[v % 100], 2);
        v /= 100;
    }
    if (count) *--p = static_cast<char>('0' + v % 10);
    return end;
}

char* MyriadWriter::Room(std::string& out, std::size_t old, std::size_t length) {
    if (length + kSlack <= 64) [[likely]]
        out.append(64, '\0');
    else out.append(length + kSlack, '\0');
    // Taken after the append, which may have moved the buffer.
    return out.data() + old;
}

void MyriadWriter::Loop(std::string& out, std::uint64_t v, const MyriadLayout& m) {
    const int n = m.runs;
    const int width = std::max(DigitCount(v), static_cast<int>(m.firstZero));
    const std::size_t length = m.fixedLength + static_cast<std::size_t>(width);
    const std::size_t old = out.size();
    char* w = Room(out, old, length);
    std::memcpy(w, m.lead, kSlack);
    w += m.leadLength;
    std::uint32_t groups[sizeof m.literalLength] = {};
    std::uint64_t top = v;
    for (int k = 0; k + 1 < n && top != 0; ++k) {
        groups[k] = static_cast<std::uint32_t>(top % 10000);
        top /= 10000;
    }
    // Digits for the first run, negative when the number does not reach it: 123456 in three runs
    // gives -2, then 2 and 4, so "12" and "3456" are written.
    int count = width - 4 * (n - 1);
    // GroupChars needs a value below 10000, so a longer first run goes through PutDigits.
    if (count > 4) w = PutDigits(w, top, count);
    else w = PutLast(w, GroupChars(static_cast<std::uint32_t>(top)), std::max(count, 0));
    std::memcpy(w, m.literal[0], kSlack);
    w += m.literalLength[0];
    for (int i = 1; i < n; ++i) {
        count += 4;
        w = PutLast(w, GroupChars(groups[n - 1 - i]), std::clamp(count, 0, 4));
        std::memcpy(w, m.literal[i], kSlack);
        w += m.literalLength[i];
    }
    out.erase(old + length);
}

}  // namespace numberformat
