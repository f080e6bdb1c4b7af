/*
 * Builds, converts and blends rotations. Most results are normalised on the way out, and inputs
 * are normalised as local copies, so callers may pass quaternions that are not of unit length. The
 * Euler functions share one order, Ry * Rx * Rz, and must be changed together. lookRotation goes
 * through fromBasis, while the other constructors rest on angleAxis or on a direct half-angle
 * formula. Directions too short to normalise give the identity.
 */
#include "platform/math/Quaternion.hpp"

#include <cmath>

#include "platform/math/Mathf.hpp"

namespace rs {

Quaternion Quaternion::euler(float xDeg, float yDeg, float zDeg) {
    Quaternion qx = angleAxis(xDeg, Vector3::right());
    Quaternion qy = angleAxis(yDeg, Vector3::up());
    Quaternion qz = angleAxis(zDeg, Vector3::forward());
    // The rightmost factor acts on a vector first, so this turns about z, then x, then y;
    // eulerAngles depends on the same order.
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // Rotation matrix terms for R = Ry * Rx * Rz.
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the value just past 1, where asin would return NaN.
    sinX = Mathf::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    ex = std::asin(sinX);
    // Past about 89.2 degrees of pitch the terms used for y and z both shrink towards zero, and
    // atan2 would return mostly rounding noise.
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Gimbal lock: put the whole remaining turn into y.
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0;
    }
    // Brings an angle into [0, 360), so -30 becomes 330. The last test is needed because a tiny
    // negative angle plus 360 can round to exactly 360.
    auto wrap = [](float rad) {
        float d = std::fmod(rad * Mathf::Rad2Deg, 360.0f);
        if (d < 0) d += 360.0f;
        if (d >= 360.0f) d -= 360.0f;
        return d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::angleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0) return identity();
    // A quaternion holds half the angle: 90 degrees about y gives (0, 0.707, 0, 0.707).
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// Expects three perpendicular unit axes that form a proper rotation. Each branch divides by s,
// which is four times the component it solves first, and picks a large one to keep the division
// accurate. A half turn about y has a trace of -1 and m11 = 1, so s = 4 and the result is (0, 1,
// 0, 0).
static Quaternion fromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Columns of the rotation matrix are the rotated x, y and z axes.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::lookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0) return identity();
    Vector3 r = Vector3::cross(up, f).normalized();
    if (r.sqrMagnitude() == 0) {
        // Up parallel to forward: pick any perpendicular right.
        r = Vector3::cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::right(), f)
                .normalized();
    }
    // f and r are perpendicular unit vectors, so their cross product already has unit length.
    Vector3 u = Vector3::cross(f, r);
    return fromBasis(r, u, f);
}

Quaternion Quaternion::fromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0 || b.sqrMagnitude() == 0) return identity();
    float d = Vector3::dot(a, b);
    // For nearly opposite directions both the cross product and 1 + d vanish, leaving no axis. Any
    // perpendicular axis serves for a half turn, so x is crossed with a, or y when a lies along x.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
        return angleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::cross(a, b);
    // Normalising (cross, 1 + dot) halves the angle without trigonometry: x onto y gives (0, 0, 1,
    // 1), which becomes 90 degrees about z.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

bool Quaternion::isFinite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
}

float Quaternion::angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped; the cap at 1
    // keeps acos from returning NaN.
    float d = std::fabs(dot(a.normalized(), b.normalized()));
    d = std::fmin(d, 1.0f);
    return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::slerp(const Quaternion& a, const Quaternion& b, float t) {
    return slerpUnclamped(a, b, Mathf::clamp01(t));
}

Quaternion Quaternion::slerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion p = a.normalized(), q = b.normalized();
    float d = dot(p, q);
    // Negating q keeps its rotation but takes the shorter way round.
    if (d < 0) {
        q = {-q.x, -q.y, -q.z, -q.w};
        d = -d;
    }
    // Close to parallel, sin(theta) nears zero and the weights below would be unreliable; a
    // straight blend is practically the same there.
    if (d > 0.9995f) {
        Quaternion r{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t,
                     p.w + (q.w - p.w) * t};
        return r.normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{p.x * wa + q.x * wb, p.y * wa + q.y * wb, p.z * wa + q.z * wb,
                      p.w * wa + q.w * wb}
        .normalized();
}

Quaternion Quaternion::lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::clamp01(t);
    Quaternion p = a.normalized(), q = b.normalized();
    if (dot(p, q) < 0) q = {-q.x, -q.y, -q.z, -q.w};
    return Quaternion{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t,
                      p.w + (q.w - p.w) * t}
        .normalized();
}

void Quaternion::toAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = normalized();
    // Keeping w non-negative limits the angle to 0 to 180 degrees. Without a turn the axis is
    // undefined, so x is returned.
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    float s = std::sqrt(std::fmax(0.0f, 1.0f - q.w * q.w));
    degrees = 2.0f * std::acos(Mathf::clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    axis = s > 1e-6f ? Vector3{q.x / s, q.y / s, q.z / s} : Vector3::right();
}

}  // namespace rs
