#include "platform/SimpleFormat.h"

#include <algorithm>

#include "platform/FormatSymbols.h"
#include "platform/Utf8.h"

namespace numberformat {

bool SimpleFormat::Compile(std::string_view f) {
    runs.clear();
    literals.clear();
    leadLength = 0;
    bool inRun = false;  // the last thing seen was a placeholder (or a comma after one)
    auto literal = [&](const char* p, std::size_t len) {
        if (len == 0) return;
        literals.append(p, len);
        if (runs.empty()) leadLength += static_cast<std::uint32_t>(len);
        else runs.back().literalLength += static_cast<std::uint32_t>(len);
        inRun = false;
    };
    int digitCount = 0;
    int firstZeroIndex = -1;
    int thousandPos = -1;
    bool thousandSeps = false;
    const std::size_t size = f.size();
    for (std::size_t i = 0; i < size;) {
        char ch = f[i++];
        switch (ch) {
            case '#':
            case '0':
                if (ch == '0' && firstZeroIndex < 0) firstZeroIndex = digitCount;
                if (!inRun) {
                    // Positions are counted from the left for now and turned round below.
                    runs.push_back({digitCount, digitCount, static_cast<std::uint32_t>(literals.size()), 0});
                    inRun = true;
                }
                runs.back().lowest = digitCount;
                ++digitCount;
                break;
            case ',':
                if (digitCount > 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) break;
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                }
                break;
            case '\'':
            case '"': {
                std::size_t start = i;
                while (i < size && f[i] != ch) ++i;
                literal(f.data() + start, i - start);
                if (i < size) ++i;
                break;
            }
            case '\\':
                if (i < size) {
                    std::size_t len = std::min(engine::Utf8LeadLength(static_cast<unsigned char>(f[i])), size - i);
                    literal(f.data() + i, len);
                    i += len;
                }
                break;
            case '.':
            case '%':
            case ';':
            case 'E':
            case 'e': return false;
            default:
                if (static_cast<unsigned char>(ch) == 0xE2 && IsPerMille(f, i - 1)) return false;
                literal(f.data() + i - 1, 1);
                break;
        }
    }
    if (thousandPos >= 0) {
        if (thousandPos == digitCount) return false;  // trailing commas scale the number
        thousandSeps = true;
    }
    for (Run& run : runs) {
        run.highest = digitCount - run.highest;
        run.lowest = digitCount - run.lowest;
    }
    firstZero = firstZeroIndex < 0 ? 0 : digitCount - firstZeroIndex;
    grouped = thousandSeps;
    compact = !grouped && firstZero <= 24 && leadLength <= kSlack && literals.size() <= 128;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run& run = runs[i];
        if (run.literalLength > kSlack || (i > 0 && run.highest - run.lowest + 1 > static_cast<int>(kSlack)))
            compact = false;
    }
    literals.append(kSlack, '\0');
    return true;
}

}  // namespace numberformat
