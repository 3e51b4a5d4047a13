#pragma once
#include <charconv>
#include <cstdio>
#include <functional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Class-wide values live as long as the process, across scene reloads. Each is declared with
// METRO_CLASS_VALUE below, which also tells how a fresh process starts it; a modelled relaunch
// (headless `away`, the simulator closing the game, the browser tab back after a while) puts
// them all back.
class ClassStatics {
public:
    // `owner.name`, how the value reads as text, and how a fresh process starts it (none for a
    // host's setting). Returns true so it can initialise a constant beside the value.
    static bool Add(std::string_view owner, std::string_view name, std::function<std::string()> text,
                    std::function<void()> reset);
    static void ResetAll();
    // "owner.name=value", one line per value a relaunch starts afresh (with the kept ones too
    // when asked), in name order.
    static std::vector<std::string> Dump(bool withKept = false);
};

// A class-wide value as text, for the dump. Pointers say only whether they are set: a fresh
// scene's objects live at other addresses.
template <class T>
std::string ClassValueText(const T& v) {
    if constexpr (std::is_pointer_v<T>) {
        return v ? "set" : "null";
    } else if constexpr (std::is_same_v<T, bool>) {
        return v ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(v));
    } else if constexpr (std::is_integral_v<T>) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, r.ptr);
    } else if constexpr (std::is_floating_point_v<T>) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", static_cast<double>(v));
        return buf;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return "\"" + std::string(std::string_view(v)) + "\"";
    } else if constexpr (std::ranges::range<const T>) {
        std::string out = "[";
        for (const auto& e : v) out += (out.size() > 1 ? "," : "") + ClassValueText(e);
        return out + "]";
    } else if constexpr (requires {
                             v.lowUnit;
                             v.highUnit;
                         }) {
        return ClassValueText(v.lowUnit) + "+" + ClassValueText(v.highUnit) + "e16";
    } else if constexpr (requires { static_cast<bool>(v); }) {
        return static_cast<bool>(v) ? "set" : "empty";
    } else {
        static_assert(!sizeof(T), "no text for this class-wide value");
    }
}

}  // namespace engine

// Declares a class-wide value (a static member inside a class, or a file's own value at
// namespace scope) with its fresh start: `METRO_CLASS_VALUE(PeaceManager, int, Gage, 50);`.
// The initialiser is written once and used for both, so a value cannot lack its reset.
#define METRO_CLASS_VALUE(Owner, Type, name, ...)                             \
    static inline Type name{__VA_ARGS__};                                     \
    static inline const bool name##FreshStart_ = ::engine::ClassStatics::Add( \
        #Owner, #name, [] { return ::engine::ClassValueText(name); },         \
        [] { name = ::std::type_identity_t<Type>{__VA_ARGS__}; })

// A class-wide setting the host makes from its command line before the game starts. A new
// process gets the same command line, so a relaunch keeps it (the dump lists it when asked).
#define METRO_HOST_VALUE(Owner, Type, name, ...)                              \
    static inline Type name{__VA_ARGS__};                                     \
    static inline const bool name##FreshStart_ = ::engine::ClassStatics::Add( \
        #Owner, #name, [] { return ::engine::ClassValueText(name); }, nullptr)

// A count that only grows, for caches to tell whether something changed since they looked.
// A relaunch leaves it as it is (a value a cache has seen must never come back) and the dump
// leaves it out: its figure means nothing to a player.
#define METRO_CHANGE_COUNT(Type, name) static inline Type name = 0
