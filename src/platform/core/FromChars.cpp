/*
 * Converts between text and floating values through the C library, with checks before strtod and a
 * choice of form after snprintf to keep the from_chars and to_chars rules. Both directions work on
 * unterminated character ranges and report through the standard result structs.
 */
#include "platform/core/FromChars.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    // Turns away what strtod would accept but from_chars does not, such as a leading space or '+'.
    // A dot needs a digit after it: ".5" passes, "." fails.
    if (!digit(c) && !dotDigit && c != 'i' && c != 'n') return {first, std::errc::invalid_argument};
    // strtod would read hex; from_chars' general format stops after the 0.
    if (c == '0' && p + 1 != last && lower(p[1]) == 'x') {
        value = *first == '-' ? -T(0) : T(0);
        return {p + 1, std::errc()};
    }
    // strtod needs a terminated string, which the range need not be; the length used in the copy
    // is mapped back onto first below.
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
    // The pointer still moves past the number, so a caller can skip it, but value stays as it was.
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

std::to_chars_result floatToChars(char* first, char* last, float value) {
    std::string out;
    if (std::signbit(value)) out += '-';
    if (std::isnan(value)) {
        out = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        out += "inf";
    } else if (value == 0) {
        out += '0';
    } else {
        // The fewest significant digits that read back as the same float.
        char sci[32];
        // Nine significant digits are enough to identify any float, so the loop ends with a text
        // that reads back exactly; 0.1f already matches at one digit.
        for (int digits = 1; digits <= 9; ++digits) {
            std::snprintf(sci, sizeof sci, "%.*e", digits - 1,
                          static_cast<double>(std::fabs(value)));
            if (std::strtof(sci, nullptr) == std::fabs(value)) break;
        }
        std::string d;
        const char* p = sci;
        for (; *p && *p != 'e'; ++p)
            if (digit(*p)) d += *p;
        // The decimal exponent of the first digit. For 1500 the text is "1.5e+03", giving d "15",
        // n 2 and e 3, so the whole-number branch applies.
        int e = std::atoi(p + 1);
        while (d.size() > 1 && d.back() == '0') d.pop_back();
        int n = static_cast<int>(d.size());
        std::string fixed;
        if (e >= n - 1) {
            // A whole number in fixed form shows its exact digits, not the shortest ones.
            char whole[64];
            std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
            fixed = whole;
        } else if (e >= 0)
            fixed = d.substr(0, static_cast<size_t>(e + 1)) + "." +
                    d.substr(static_cast<size_t>(e + 1));
        else
            fixed = "0." + std::string(static_cast<size_t>(-e - 1), '0') + d;
        char exp[16];
        std::snprintf(exp, sizeof exp, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
        std::string scientific = d.substr(0, 1) + (n > 1 ? "." + d.substr(1) : "") + exp;
        // For 0.001 both forms take 5 characters and the tie goes to fixed; for 0.00001 "1e-05"
        // beats the 7 of "0.00001".
        out += fixed.size() <= scientific.size() ? fixed : scientific;
    }
    // Checked before copying, so a short buffer is left untouched. No terminator is written; the
    // returned pointer marks the end.
    if (static_cast<size_t>(last - first) < out.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, out.data(), out.size());
    return {first + out.size(), std::errc()};
}

}  // namespace rs
