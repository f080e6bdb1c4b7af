#pragma once
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

namespace rs {

// A 4x4 matrix for the renderer, column-major as GL takes it (m[col * 4 + row]).
// Projections map the left-handed view space (+z forward) to GL clip space.
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 identity() { return {}; }
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Matrix4 operator*(const Matrix4& o) const {
        Matrix4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
                r.at(rr, c) = s;
            }
        return r;
    }
    Vector3 transformPoint(const Vector3& p) const {
        float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
        float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
        float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
        float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
        if (w != 0 && w != 1) return {x / w, y / w, z / w};
        return {x, y, z};
    }

    // Translation * rotation * scale.
    static Matrix4 trs(const Vector3& t, const Quaternion& q, const Vector3& s);
    // The inverse of a rigid pose (rotation + translation), used for view matrices.
    static Matrix4 inverseRigid(const Vector3& t, const Quaternion& q);
    // Vertical field of view in degrees; near maps to -1 and far to +1.
    static Matrix4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Matrix4 orthographic(float left, float right, float bottom, float top, float nearZ,
                                float farZ);
};

}  // namespace rs
