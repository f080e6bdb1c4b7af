#pragma once
#include <btBulletDynamicsCommon.h>

#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

namespace rs {

// Our vectors and quaternions map component for component onto Bullet's: the maths of the
// solver does not depend on which hand the axes are read in.
inline btVector3 toBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion fromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// A rigid pose: rotation then translation, no scale.
struct Pose {
    Vector3 p;
    Quaternion q;
    bool operator==(const Pose& o) const = default;
    btTransform bt() const { return btTransform(toBt(q), toBt(p)); }
    static Pose of(const btTransform& t) {
        return {fromBt(t.getOrigin()), fromBt(t.getRotation())};
    }
};

}  // namespace rs
