#include "platform/CustomFormat.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/FormatSymbols.h"
#include "platform/Utf8.h"

namespace numberformat {

namespace {

// Bytes with a meaning in a custom format; everything else is a literal.
struct SpecialBytes {
    bool v[256];
    constexpr SpecialBytes() : v() {
        for (unsigned char c : {'#', '0', '.', ',', '%', '\'', '"', '\\', 'E', 'e', ';'}) v[c] = true;
        v[0xE2] = true;  // lead byte of the per-mille sign
    }
};
constexpr SpecialBytes kSpecial;

inline bool IsSpecial(char c) { return kSpecial.v[static_cast<unsigned char>(c)]; }

char* WriteExponent(char* w, int value, char expChar, int minDigits, bool positiveSign) {
    *w++ = expChar;
    if (value < 0) {
        *w++ = kNegativeSign;
        value = -value;
    } else if (positiveSign) {
        *w++ = '+';
    }
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    int len = static_cast<int>(r.ptr - buf);
    for (int i = len; i < minDigits; ++i) *w++ = '0';
    std::memcpy(w, buf, static_cast<std::size_t>(len));
    return w + len;
}

}  // namespace

std::size_t CustomFormat::FindSection(std::string_view f, int which) {
    if (which == 0) return 0;
    std::size_t src = 0;
    for (;;) {
        if (src >= f.size()) return 0;
        char ch = f[src++];
        switch (ch) {
            case '\'':
            case '"':
                while (src < f.size() && f[src++] != ch) {
                }
                break;
            case '\\':
                if (src < f.size()) ++src;
                break;
            case ';':
                if (--which != 0) break;
                if (src < f.size() && f[src] != ';') return src;
                return 0;
            default: break;
        }
    }
}

CustomFormat::CustomFormat(std::string_view format, std::size_t section) : format_(format), section_(section) {
    const std::size_t size = format.size();
    const char* f = format.data();
    int firstDigit = 0x7FFFFFFF;
    int lastDigit = 0;
    int thousandPos = -1;
    int thousandCount = 0;
    std::size_t src = section;
    while (src < size) {
        char ch = f[src++];
        if (!IsSpecial(ch)) continue;
        if (ch == ';') break;
        switch (ch) {
            case '#': ++digitCount_; break;
            case '0':
                if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount_;
                ++digitCount_;
                lastDigit = digitCount_;
                break;
            case '.':
                if (decimalPos_ < 0) decimalPos_ = digitCount_;
                break;
            case ',':
                if (digitCount_ > 0 && decimalPos_ < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount_) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps_ = true;
                    }
                    thousandPos = digitCount_;
                    thousandCount = 1;
                }
                break;
            case '%': scaleAdjust_ += 2; break;
            case '\'':
            case '"':
                while (src < size && f[src++] != ch) {
                }
                break;
            case '\\':
                if (src < size) ++src;
                break;
            case 'E':
            case 'e':
                if ((src < size && f[src] == '0') ||
                    (src + 1 < size && (f[src] == '+' || f[src] == '-') && f[src + 1] == '0')) {
                    while (++src < size && f[src] == '0') {
                    }
                    scientific_ = true;
                }
                break;
            default:
                if (IsPerMille(format, src - 1)) {
                    scaleAdjust_ += 3;
                    src += 2;
                }
                break;
        }
    }

    if (decimalPos_ < 0) decimalPos_ = digitCount_;
    if (thousandPos >= 0) {
        if (thousandPos == decimalPos_) scaleAdjust_ -= thousandCount * 3;  // trailing commas divide by 1000 each
        else thousandSeps_ = true;
    }
    firstDigit_ = firstDigit < decimalPos_ ? decimalPos_ - firstDigit : 0;
    lastDigit_ = lastDigit > decimalPos_ ? decimalPos_ - lastDigit : 0;
}

void CustomFormat::Append(std::string& out, FormatDigits& number, std::string_view format) {
    std::size_t section = FindSection(format, number.digits[0] == 0 ? 2 : number.negative ? 1 : 0);
    for (;;) {
        const CustomFormat layout(format, section);
        if (number.digits[0] != 0) {
            number.scale += layout.scaleAdjust_;
            int pos = layout.scientific_ ? layout.digitCount_ : number.scale + layout.digitCount_ - layout.decimalPos_;
            number.Round(pos);
            if (number.digits[0] == 0) {
                // Rounded away: the zero section, when there is one, writes it.
                std::size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            number.negative = false;
            number.scale = 0;
        }
        layout.Write(out, number);
        return;
    }
}

char* CustomFormat::WriteExponentItem(char* w, char ch, std::size_t& src, bool& scientific,
                                      const FormatDigits& number) const {
    const std::size_t size = format_.size();
    const char* f = format_.data();
    bool positiveSign = false;
    int i = 0;
    if (!scientific) {
        // After the first exponent, or a letter without one: copied as it stands.
        *w++ = ch;
        if (src < size) {
            if (f[src] == '+' || f[src] == '-') *w++ = f[src++];
            while (src < size && f[src] == '0') *w++ = f[src++];
        }
        return w;
    }
    if (src < size && f[src] == '0') {
        ++i;
    } else if (src + 1 < size && f[src] == '+' && f[src + 1] == '0') {
        positiveSign = true;
    } else if (src + 1 < size && f[src] == '-' && f[src + 1] == '0') {
    } else {
        *w++ = ch;
        return w;
    }
    while (++src < size && f[src] == '0') ++i;
    if (i > 10) i = 10;
    int exp = number.digits[0] == 0 ? 0 : number.scale - decimalPos_;
    scientific = false;
    return WriteExponent(w, exp, ch, i, positiveSign);
}

void CustomFormat::Write(std::string& out, const FormatDigits& number) const {
    const std::size_t size = format_.size();
    const char* f = format_.data();
    const int decimalPos = decimalPos_;
    const int firstDigit = firstDigit_;
    const int lastDigit = lastDigit_;
    const bool thousandSeps = thousandSeps_;
    bool scientific = scientific_;
    int digPos;
    int adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        digPos = number.scale > decimalPos ? number.scale : decimalPos;
        adjust = number.scale - decimalPos;
    }
    std::size_t src = section_;

    // Group separators go after the digit at position 3k + 1 (counting from the decimal point),
    // for the multiples of three below the number of integer digits, the highest first.
    int nextSep = -1;
    if (thousandSeps) {
        int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        if (numDigits > kGroupSize) nextSep = ((numDigits - 1) / kGroupSize) * kGroupSize;
    }

    // Written into a buffer large enough for any output of this section: each format byte gives
    // at most six (an E0 exponent), digits at most two (with a separator).
    const std::size_t digitsBound =
        static_cast<std::size_t>(std::abs(number.scale)) + static_cast<std::size_t>(digitCount_) + 64;
    const std::size_t bound = 6 * (size - section_) + 2 * digitsBound + 16;
    char stackBuffer[512];
    std::string heapBuffer;
    char* begin = stackBuffer;
    if (bound > sizeof stackBuffer) {
        heapBuffer.resize(bound);
        begin = heapBuffer.data();
    }
    char* w = begin;
    auto separate = [&]() {
        if (thousandSeps && digPos > 1 && nextSep >= kGroupSize && digPos == nextSep + 1) {
            *w++ = kGroupSeparator;
            nextSep -= kGroupSize;
            if (nextSep < kGroupSize) nextSep = -1;
        }
    };

    if (number.negative && section_ == 0) *w++ = kNegativeSign;
    bool decimalWritten = false;
    const char* cur = number.digits;

    while (src < size) {
        char ch = f[src];
        if (!IsSpecial(ch)) {
            // A run of literal bytes (units such as 만 or 억 included) is copied at once.
            std::size_t runEnd = src + 1;
            while (runEnd < size && !IsSpecial(f[runEnd])) ++runEnd;
            std::memcpy(w, f + src, runEnd - src);
            w += runEnd - src;
            src = runEnd;
            continue;
        }
        ++src;
        if (ch == ';') break;
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: all of them go at the first one.
            while (adjust > 0) {
                *w++ = *cur != 0 ? *cur++ : '0';
                separate();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char c;
                if (adjust < 0) {
                    ++adjust;
                    c = digPos <= firstDigit ? '0' : 0;
                } else {
                    c = *cur != 0 ? *cur++ : digPos > lastDigit ? '0' : 0;
                }
                if (c != 0) {
                    *w++ = c;
                    separate();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                if (lastDigit < 0 || (decimalPos < digitCount_ && *cur != 0)) {
                    *w++ = kDecimalSeparator;
                    decimalWritten = true;
                }
                break;
            case '%': *w++ = '%'; break;
            case ',': break;
            case '\'':
            case '"': {
                std::size_t start = src;
                while (src < size && f[src] != ch) ++src;
                std::memcpy(w, f + start, src - start);
                w += src - start;
                if (src < size) ++src;
                break;
            }
            case '\\':
                if (src < size) {
                    std::size_t len = std::min(engine::Utf8LeadLength(static_cast<unsigned char>(f[src])), size - src);
                    std::memcpy(w, f + src, len);
                    w += len;
                    src += len;
                }
                break;
            case 'E':
            case 'e': w = WriteExponentItem(w, ch, src, scientific, number); break;
            default:
                if (IsPerMille(format_, src - 1)) {
                    std::memcpy(w, kPerMille.data(), kPerMille.size());
                    w += kPerMille.size();
                    src += 2;
                } else {
                    *w++ = ch;
                }
                break;
        }
    }
    out.append(begin, static_cast<std::size_t>(w - begin));
}

}  // namespace numberformat
