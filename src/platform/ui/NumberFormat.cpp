#include "platform/ui/NumberFormat.hpp"

#include <cmath>
#include <cstdio>

namespace rs {

std::string toFixed(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    // Scaling in long double is exact for the few decimals used here, so a true half
    // (2.5, 0.125) is seen as one and rounded away from zero as players expect.
    long double scale = std::pow(10.0L, decimals);
    long double scaled = static_cast<long double>(std::fabs(value)) * scale;
    long double rounded = std::floor(scaled + 0.5L);
    bool negative = value < 0 && rounded > 0;
    long double whole = std::floor(rounded / scale);
    long double frac = rounded - whole * scale;
    char buf[64];
    if (decimals == 0)
        std::snprintf(buf, sizeof buf, "%s%.0Lf", negative ? "-" : "", whole);
    else
        std::snprintf(buf, sizeof buf, "%s%.0Lf.%0*.0Lf", negative ? "-" : "", whole, decimals,
                      frac);
    return buf;
}

std::string formatNumber(double value, std::string_view format) {
    if ((format.size() == 1 || format.size() == 2) && (format[0] == 'F' || format[0] == 'f')) {
        if (format.size() == 1) return toFixed(value, 2);
        char d = format[1];
        if (d >= '0' && d <= '9') return toFixed(value, d - '0');
    }
    return toFixed(value, 2);
}

}  // namespace rs
