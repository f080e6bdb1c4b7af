/*
 * Feeds seven floats per body into one 64-bit state, so both the order of the bodies and the order
 * of the calls change the result.
 */
#include "scenes/PoseHash.hpp"

#include <cstdio>
#include <cstring>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

void PoseHash::add(const Scene& scene) {
    // Works on the raw bits, lowest byte first, so even 0.0 and -0.0 give different hashes.
    auto mix = [this](float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            hash_ ^= (bits >> (8 * i)) & 0xffu;
            hash_ *= 1099511628211ull;
        }
    };
    for (const Rigidbody* rb : bodies_.get(scene)) {
        const Transform& t = rb->gameObject().transform();
        Vector3 p = t.position();
        Quaternion q = t.rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(v);
    }
}

std::string PoseHash::hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
}

}  // namespace rs
