#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstring>

namespace rs {

// Four floats worked on at once (SSE on the desktop, WebAssembly's SIMD where the build
// enables it, four plain floats otherwise): the solver's inner loops over Bullet's vectors,
// whose fourth float is always 0 here.
using Lanes = float __attribute__((vector_size(16)));

inline Lanes lanesOf(const btVector3& v) {
    return Lanes{v.x(), v.y(), v.z(), 0};
}
inline Lanes splat(float x) {
    return Lanes{x, x, x, x};
}
inline float sum3(Lanes v) {
    return v[0] + v[1] + v[2];
}
// Bullet keeps a vector's four floats side by side (16-byte aligned).
inline Lanes loadLanes(const btVector3& v) {
    Lanes out;
    std::memcpy(&out, &v[0], sizeof out);
    return out;
}
inline void storeLanes(btVector3& v, Lanes x) {
    std::memcpy(&v[0], &x, sizeof x);
}

}  // namespace rs
