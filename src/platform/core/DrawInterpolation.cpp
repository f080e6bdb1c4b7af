/*
 * Holds the world poses of recorded objects before and after a step, and turns them into a rigid
 * correction that affects drawing only. Poses are recorded after beginStep has emptied the map,
 * then correction and drawnPose read them until the next clear.
 */
#include "platform/core/DrawInterpolation.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace rs {

void DrawInterpolation::record(const GameObject& object, const Vector3& p0, const Quaternion& q0,
                               const Vector3& p1, const Quaternion& q1) {
    poses_[&object] = {p0, p1, q0, q1};
}

float DrawInterpolation::fraction() const {
    const Time& t = const_cast<Engine&>(engine()).time();
    // The negated comparison also catches a NaN step; 1 then means the pose after the step.
    if (!(t.fixedDeltaTime > 0)) return 1.0f;
    float f = static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime);
    return std::clamp(f, 0.0f, 1.0f);
}

bool DrawInterpolation::correction(const Transform& t, Vector3& move, Quaternion& turn) const {
    if (!enabled_ || poses_.empty()) return false;
    for (const Transform* at = &t; at; at = at->parent()) {
        auto it = poses_.find(&at->gameObject());
        if (it == poses_.end()) continue;
        const Poses& s = it->second;
        // Moved by game code since the step (a reset, a teleport): draw it where it is.
        if (!(at->position() == s.p1) || !(at->rotation() == s.q1)) return false;
        float f = fraction();
        Vector3 p = Vector3::lerp(s.p0, s.p1, f);
        Quaternion q = Quaternion::slerp(s.q0, s.q1, f);
        // drawn = (p, q) * inverse(p1, q1), applied on the left of the world matrix.
        turn = q * s.q1.inverse();
        // This makes p1 land exactly on p. With p0.x 0, p1.x 2, no rotation and fraction 0.5,
        // move.x is -1, so a child at x 5 is drawn at 4.
        move = p - turn * s.p1;
        return true;
    }
    return false;
}

void DrawInterpolation::drawnPose(const Transform& t, Vector3& position,
                                  Quaternion& rotation) const {
    position = t.position();
    rotation = t.rotation();
    Vector3 move;
    Quaternion turn;
    if (!correction(t, move, turn)) return;
    position = move + turn * position;
    rotation = turn * rotation;
}

}  // namespace rs
