#include "platform/core/FromChars.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace rs {

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

template <class T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last) return {first, std::errc::invalid_argument};
    char c = lower(*p);
    bool dotDigit = c == '.' && p + 1 != last && digit(p[1]);
    if (!digit(c) && !dotDigit && c != 'i' && c != 'n') return {first, std::errc::invalid_argument};
    // strtod would read hex; from_chars' general format stops after the 0.
    if (c == '0' && p + 1 != last && lower(p[1]) == 'x') {
        value = *first == '-' ? -T(0) : T(0);
        return {p + 1, std::errc()};
    }
    std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    T v;
    if constexpr (std::is_same_v<T, float>)
        v = std::strtof(text.c_str(), &end);
    else
        v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = v;
    return {stop, std::errc()};
}

}  // namespace

std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}

std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}

}  // namespace rs
