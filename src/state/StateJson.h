#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/EntireData.h"
#include "state/GeneralData.h"
#include "state/LineData.h"

// The saved state as JSON, for players who back up, inspect or repair a save, and for tests:
// every record as an object with its fields under their names in their saved order, integers
// exact, date-times as {"ticks": N, "kind": "local"|"utc"|"unspecified"}, absent records,
// arrays and texts as null, and floats that JSON cannot hold as "NaN", "Infinity", "-Infinity".
// Reading is strict: every field must be there with a value of its type, and nothing else.
class StateJson {
public:
    using Json = nlohmann::ordered_json;

    // Both save files: {"general": {...}, "lines": [...]}.
    static Json Dump(const GeneralData& general, const std::vector<std::shared_ptr<LineData>>& lines);
    // The same as text ending in a line break: indented by `indent` spaces a level, or on one
    // line when it is negative.
    static std::string DumpText(const GeneralData& general, const std::vector<std::shared_ptr<LineData>>& lines,
                                int indent = 2);

    static Json ToJson(const GeneralData& general);
    static Json ToJson(const std::vector<std::shared_ptr<LineData>>& lines);
    static Json ToJson(const EntireData& entire);

    // The two files' records read back from a dump; throws std::runtime_error naming the
    // place in the document and what is wrong there.
    struct State {
        std::shared_ptr<GeneralData> general;
        std::vector<std::shared_ptr<LineData>> lines;
    };
    static State Load(const Json& dump);
    // Texts longer than kMaxTextBytes or nested deeper than kMaxDepth are refused unparsed.
    static constexpr size_t kMaxTextBytes = size_t{16} << 20;
    static constexpr size_t kMaxDepth = 64;
    static State LoadText(std::string_view text);

    static std::shared_ptr<GeneralData> GeneralFromJson(const Json& j);
    static std::vector<std::shared_ptr<LineData>> LinesFromJson(const Json& j);
    static EntireData EntireFromJson(const Json& j);
};
