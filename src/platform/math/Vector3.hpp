/*
 * Three-component vector arithmetic, mostly inline and by value, shared by positions, directions
 * and scales. Operators return new vectors, and the compound forms are written through them so
 * that both follow the same arithmetic. Division does not check for zero; normalized and
 * moveTowards make their own checks before dividing.
 */
#pragma once
#include <cmath>

namespace rs {

// A 3-vector in world units. The world is left-handed: +x right, +y up, +z forward.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    // Compares components exactly, so two results that differ only by rounding are unequal, and a
    // vector holding NaN does not even equal itself.
    constexpr bool operator==(const Vector3& o) const = default;

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector in the same direction, or zero for a (near) zero vector.
    Vector3 normalized() const {
        // A length of 1e-5 or less gives exact zero, which lets callers such as
        // Quaternion::angleAxis detect a missing direction by comparing with 0.
        float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    static float dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // The order matters, since swapping the arguments flips the sign: up crossed with forward
    // gives right.
    static Vector3 cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static Vector3 scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Interpolates by t clamped to [0, 1].
    static Vector3 lerp(const Vector3& a, const Vector3& b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static Vector3 lerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return a + (b - a) * t;
    }
    // Steps along the straight line without passing the target: from the origin towards (10, 0, 0)
    // with 3 it gives (3, 0, 0).
    static Vector3 moveTowards(const Vector3& cur, const Vector3& target, float maxDelta) {
        Vector3 d = target - cur;
        float m = d.magnitude();
        // The test for m == 0 still matters when maxDelta is negative, as it prevents a division
        // by zero.
        if (m <= maxDelta || m == 0) return target;
        return cur + d / m * maxDelta;
    }
};

inline constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

}  // namespace rs
