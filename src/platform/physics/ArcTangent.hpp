#pragma once
#include <cmath>

namespace rs {

// atan2 in a few multiplies: every joint's angles and its drive's error take two or three a
// step, and the library's float atan2 cost a few per cent of a match. The odd polynomial of
// degree 17 on [0, 1] (Abramowitz and Stegun 4.4.49) is within 2e-8 radians of the true
// value before rounding; tests/platform/physics check it against std::atan2 over the circle.
inline float arcTangent(float y, float x) {
    const float ax = std::fabs(x), ay = std::fabs(y);
    if (!(ax > 0 || ay > 0) || !std::isfinite(ax) || !std::isfinite(ay))
        return std::atan2(y, x);  // the zeros' signs and the infinities as the library has them
    const bool steep = ay > ax;
    const float t = steep ? ax / ay : ay / ax;
    const float s = t * t;
    float p = 0.0028662257f;
    p = p * s - 0.0161657367f;
    p = p * s + 0.0429096138f;
    p = p * s - 0.0752896400f;
    p = p * s + 0.1065626393f;
    p = p * s - 0.1420889944f;
    p = p * s + 0.1999355085f;
    p = p * s - 0.3333314528f;
    float r = t + t * s * p;
    if (steep) r = 1.57079632679f - r;
    if (x < 0) r = 3.14159265359f - r;
    return std::signbit(y) ? -r : r;
}

}  // namespace rs
