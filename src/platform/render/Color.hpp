/*
 * Holds a colour as four floats, with a few named constants usable at compile time; values are
 * stored as given, without clamping.
 */
#pragma once

namespace rs {

// Linear RGBA in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Compares exactly, so colours differing only by rounding are unequal.
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {0.85f, 0.12f, 0.1f, 1}; }
    static constexpr Color blue() { return {0.12f, 0.25f, 0.85f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

}  // namespace rs
