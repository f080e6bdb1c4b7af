#pragma once
#include <charconv>
#include <system_error>
#include <type_traits>

namespace rs {

// std::from_chars for floats and doubles by strtod, keeping from_chars' rules: no leading
// space or '+', no hex (a "0x" reads as the 0), "inf" and "nan" accepted, a value out of
// range leaves the output alone. The browser build's libc++ has no floating from_chars.
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);

// std::to_chars(first, last, value) for a float by snprintf and strtof: the shortest text
// that reads back as the same value, fixed or scientific, whichever is shorter (fixed on a
// tie), as std::to_chars writes it.
std::to_chars_result floatToChars(char* first, char* last, float value);

// std::from_chars and std::to_chars, for integers and floating types alike on every build.
template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
#ifdef __EMSCRIPTEN__
    if constexpr (std::is_floating_point_v<T>)
        return floatFromChars(first, last, value);
    else
#endif
        return std::from_chars(first, last, value);
}

template <class T>
std::to_chars_result toChars(char* first, char* last, T value) {
#ifdef __EMSCRIPTEN__
    if constexpr (std::is_same_v<T, float>)
        return floatToChars(first, last, value);
    else
#endif
        return std::to_chars(first, last, value);
}

}  // namespace rs
