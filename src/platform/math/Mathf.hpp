/*
 * Small scalar helpers for the maths code, with angle factors, clamping, interpolation and
 * tolerant comparison.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace rs::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = INFINITY;

// If lo is greater than hi the result is hi, because the upper bound is applied last.
inline float clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
inline int clamp(int v, int lo, int hi) {
    return std::min(std::max(v, lo), hi);
}
inline float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}
// Interpolates from a to b by t clamped to [0, 1].
inline float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
inline float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Never overshoots: from 10 towards 4 with a step of 2 it gives 8, and from 5 it gives 4 exactly.
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// The tolerance is 1e-6 for values up to 1 in size and grows with them beyond that.
inline bool approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
inline bool isFinite(float v) {
    return std::isfinite(v);
}

}  // namespace rs::Mathf
