#pragma once
#include <cmath>

#include "platform/math/Vector3.hpp"

namespace rs {

// A rotation as (x, y, z, w). Values are kept as given; operations that need a unit
// quaternion normalise their own copy, so non-unit joint targets survive until used.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    constexpr bool operator==(const Quaternion& o) const = default;

    // Rotation by Euler angles in degrees, applied about Z, then X, then Y.
    static Quaternion euler(float xDeg, float yDeg, float zDeg);
    static Quaternion euler(const Vector3& deg) { return euler(deg.x, deg.y, deg.z); }
    // Euler angles in degrees (each in [0, 360)) that euler() turns back into this rotation.
    Vector3 eulerAngles() const;
    static Quaternion angleAxis(float degrees, const Vector3& axis);
    // Rotation whose +z looks along forward and whose +y is as close to up as possible.
    static Quaternion lookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // Shortest rotation taking direction from onto direction to.
    static Quaternion fromToRotation(const Vector3& from, const Vector3& to);

    Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Rotates v (the quaternion is normalised for the purpose). Here, with the few below it,
    // so the transforms' and the physics' many calls a step are made in place.
    Vector3 operator*(const Vector3& v) const {
        Quaternion q = normalized();
        Vector3 u{q.x, q.y, q.z};
        Vector3 t = Vector3::cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::cross(u, t);
    }

    float norm() const { return std::sqrt(x * x + y * y + z * z + w * w); }
    Quaternion normalized() const {
        float n = norm();
        if (!(n > 1e-8f) || !std::isfinite(n)) return identity();
        return {x / n, y / n, z / n, w / n};
    }
    Quaternion conjugate() const { return {-x, -y, -z, w}; }
    Quaternion inverse() const {
        float n2 = x * x + y * y + z * z + w * w;
        if (!(n2 > 1e-12f)) return identity();
        return {-x / n2, -y / n2, -z / n2, w / n2};
    }
    bool isFinite() const;

    static float dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations.
    static float angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shorter arc; t clamped to [0, 1], inputs normalised.
    static Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion slerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion lerp(const Quaternion& a, const Quaternion& b, float t);
    // Angle (degrees) and unit axis of the normalised rotation.
    void toAngleAxis(float& degrees, Vector3& axis) const;
};

}  // namespace rs
