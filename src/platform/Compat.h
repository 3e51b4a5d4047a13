#pragma once
// What the browser build's standard library (libc++ 13, with Debian's emscripten) lacks of
// C++20, filled in under the standard names so the code reads the same everywhere. Each piece
// applies only where the library has no own; the native builds see just the standard headers.
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) To
    bit_cast(const From& from)
noexcept {
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}
#endif

#if !defined(__cpp_lib_smart_ptr_for_overwrite)
template <class T>
requires(!is_array_v<T>) shared_ptr<T> make_shared_for_overwrite() {
    return make_shared<T>();  // value-initialised: slower, never different
}
template <class T, class A>
requires(!is_array_v<T>) shared_ptr<T> allocate_shared_for_overwrite(const A& alloc) {
    return allocate_shared<T>(alloc);
}
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
// Floating to_chars with a precision. musl's printf prints the exact decimal expansion, as
// to_chars does.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt, int precision) {
    const char* conversion = fmt == chars_format::scientific ? "%.*e" : fmt == chars_format::fixed ? "%.*f" : "%.*g";
    const int n = std::snprintf(first, static_cast<size_t>(last - first), conversion, precision, value);
    if (n < 0 || n >= last - first) return {last, errc::value_too_large};
    return {first + n, errc{}};
}
#endif

}  // namespace std
