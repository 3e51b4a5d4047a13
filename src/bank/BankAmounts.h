#pragma once
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/SaveValueTypes.h"

// Small arithmetic both banks share: typed amounts, float products that must not wrap, and
// record arrays that may come from a save of any length.
namespace bank {

// The typed text as an unsigned 64-bit number: digits with an optional leading '+' and
// blanks around; anything else (signs, letters, separators, too many digits) is none.
inline std::optional<std::uint64_t> ParseAmount(std::string_view text) {
    const auto b = text.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return std::nullopt;
    const auto e = text.find_last_not_of(" \t\r\n");
    text = text.substr(b, e - b + 1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint64_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

// A non-negative product truncated to an integer, held at the largest value instead of the
// undefined conversion of a value past 2^64.
template <class F>
std::uint64_t Truncate(F value) {
    if (!(value > 0)) return 0;
    if (value >= static_cast<F>(18'446'744'073'709'551'615.0)) return UINT64_MAX;
    return static_cast<std::uint64_t>(value);
}

inline std::uint64_t AddCapped(std::uint64_t a, std::uint64_t b, std::uint64_t cap) {
    std::uint64_t s;
    if (__builtin_add_overflow(a, b, &s) || s > cap) return cap;
    return s;
}

// Element i of a record array, or the element's zero when the array is short or null.
template <class T>
T At(const NullableArray<T>& a, int i) {
    if (!a || i < 0 || static_cast<std::size_t>(i) >= a->size()) return T{};
    return (*a)[static_cast<std::size_t>(i)];
}
template <class T>
void Put(NullableArray<T>& a, int i, T value) {
    if (!a || i < 0 || static_cast<std::size_t>(i) >= a->size()) return;
    (*a)[static_cast<std::size_t>(i)] = value;
}

// Makes the array hold exactly n elements (keeping the first ones); true when it had to.
template <class T>
bool Resize(NullableArray<T>& a, std::size_t n) {
    if (a && a->size() == n) return false;
    if (!a) a.emplace();
    a->resize(n);
    return true;
}

// The account's contract time as the bank panel writes it: "9분59초", no leading zeros.
inline std::string MinutesSeconds(int seconds) {
    if (seconds < 0) seconds = 0;
    return std::to_string(seconds / 60) + "분" + std::to_string(seconds % 60) + "초";
}

}  // namespace bank
