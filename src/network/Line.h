#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The 26 metro lines in opening order. The value is also the index of the line in every per-line
// array of the game, the saved LineData array included, so the numbers never change.
enum class Line : std::int32_t {
    Line1 = 0,
    Line2 = 1,
    Line3 = 2,
    Line4 = 3,
    Line5 = 4,
    Line6 = 5,
    Line7 = 6,
    Line8 = 7,
    Line9 = 8,
    Busan1 = 9,
    Busan2 = 10,
    Busan3 = 11,
    Busan4 = 12,
    BusanKH = 13,
    BusanDH = 14,
    Daegu1 = 15,
    Daegu2 = 16,
    Daegu3 = 17,
    Bundang = 18,
    SinBundang = 19,
    SuinBundang = 20,
    Incheon1 = 21,
    Incheon2 = 22,
    GyeonguiJungang = 23,
    Gyeongchun = 24,
    Gyeonggang = 25,
};

inline constexpr int kLineCount = 26;

// The enumerators' own names, in value order; the line data files are named after them.
inline constexpr std::array<std::string_view, kLineCount> kLineEnumNames = {
    "Line1",    "Line2",    "Line3",           "Line4",      "Line5",      "Line6",      "Line7",
    "Line8",    "Line9",    "Busan1",          "Busan2",     "Busan3",     "Busan4",     "BusanKH",
    "BusanDH",  "Daegu1",   "Daegu2",          "Daegu3",     "Bundang",    "SinBundang", "SuinBundang",
    "Incheon1", "Incheon2", "GyeonguiJungang", "Gyeongchun", "Gyeonggang",
};

constexpr int LineIndex(Line line) { return static_cast<int>(line); }

// Empty for a value outside the enumeration.
constexpr std::optional<Line> LineFromIndex(int index) {
    if (index < 0 || index >= kLineCount) return std::nullopt;
    return static_cast<Line>(index);
}

constexpr std::string_view LineEnumName(Line line) {
    int i = LineIndex(line);
    return i >= 0 && i < kLineCount ? kLineEnumNames[static_cast<std::size_t>(i)] : std::string_view{};
}

constexpr std::optional<Line> LineFromEnumName(std::string_view name) {
    for (int i = 0; i < kLineCount; ++i)
        if (kLineEnumNames[static_cast<std::size_t>(i)] == name) return static_cast<Line>(i);
    return std::nullopt;
}

// Slot i of Bundang is slot kSuinBundangSharedOffset + i of SuinBundang: the two lines share those
// stations.
inline constexpr int kSuinBundangSharedOffset = 26;
