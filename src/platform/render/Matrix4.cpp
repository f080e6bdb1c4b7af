/*
 * Builds the renderer's pose, view and projection matrices. Each function starts from the identity
 * a new Matrix4 holds and writes just the entries that differ, so the orthographic and rigid
 * results keep a bottom row of 0, 0, 0, 1.
 */
#include "platform/render/Matrix4.hpp"

#include <cmath>

#include "platform/math/Mathf.hpp"

namespace rs {

Matrix4 Matrix4::trs(const Vector3& t, const Quaternion& q, const Vector3& s) {
    Vector3 ax = q * Vector3(s.x, 0, 0);
    Vector3 ay = q * Vector3(0, s.y, 0);
    Vector3 az = q * Vector3(0, 0, s.z);
    Matrix4 r;
    r.at(0, 0) = ax.x, r.at(1, 0) = ax.y, r.at(2, 0) = ax.z;
    r.at(0, 1) = ay.x, r.at(1, 1) = ay.y, r.at(2, 1) = ay.z;
    r.at(0, 2) = az.x, r.at(1, 2) = az.y, r.at(2, 2) = az.z;
    r.at(0, 3) = t.x, r.at(1, 3) = t.y, r.at(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::inverseRigid(const Vector3& t, const Quaternion& q) {
    // The conjugate inverts a rotation only at unit length, hence the normalizing; scale is not
    // undone.
    Quaternion inv = q.normalized().conjugate();
    Vector3 ax = inv * Vector3::right();
    Vector3 ay = inv * Vector3::up();
    Vector3 az = inv * Vector3::forward();
    Vector3 tt = inv * (-t);
    Matrix4 r;
    r.at(0, 0) = ax.x, r.at(1, 0) = ax.y, r.at(2, 0) = ax.z;
    r.at(0, 1) = ay.x, r.at(1, 1) = ay.y, r.at(2, 1) = ay.z;
    r.at(0, 2) = az.x, r.at(1, 2) = az.y, r.at(2, 2) = az.z;
    r.at(0, 3) = tt.x, r.at(1, 3) = tt.y, r.at(2, 3) = tt.z;
    return r;
}

Matrix4 Matrix4::perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    float f = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    Matrix4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    // With near 1 and far 3 the z row is 2z - 3: z = 1 gives -1 / 1 = -1, z = 3 gives 3 / 3 = 1.
    r.at(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
    r.at(3, 2) = 1;
    // Clears the identity's 1 so that w is exactly the view depth.
    r.at(3, 3) = 0;
    return r;
}

Matrix4 Matrix4::orthographic(float l, float rt, float b, float t, float n, float f) {
    Matrix4 r;
    r.at(0, 0) = 2 / (rt - l);
    r.at(1, 1) = 2 / (t - b);
    r.at(2, 2) = 2 / (f - n);
    r.at(0, 3) = -(rt + l) / (rt - l);
    r.at(1, 3) = -(t + b) / (t - b);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

}  // namespace rs
