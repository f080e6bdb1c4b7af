#pragma once
#include <string>
#include <string_view>

namespace rs {

// Fixed-point text of a number with the given count of decimals (0..9): halves round away
// from zero, and a value that rounds to zero never shows a minus sign ("-0").
// NaN reads "NaN", infinities "Infinity" / "-Infinity".
std::string toFixed(double value, int decimals);

// Formats by a numeric format string: "F0" .. "F9" (fixed point); "F" alone is "F2".
// Any other format falls back to "F2".
std::string formatNumber(double value, std::string_view format);

}  // namespace rs
