#include "platform/core/DrawInterpolation.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

// Where each body's object stands as a step begins. Taken before the step's own transform
// sync, so a body that game code just moved starts from its new place.
PhysicsWorld::Impl::PoseMap PhysicsWorld::Impl::posesBeforeStep(const DrawInterpolation* d) const {
    PoseMap out;
    if (!d || !d->enabled()) return out;
    for (auto& b : bodies) {
        const GameObject& o = b->rb->gameObject();
        out[&o] = objectWorldPose(o);
    }
    return out;
}

void PhysicsWorld::Impl::publishDrawPoses(DrawInterpolation* d, const PoseMap& before) const {
    if (!d) return;
    d->beginStep();
    if (!d->enabled()) return;
    for (auto& bp : bodies) {
        const BodyRec& b = *bp;
        // Kinematic bodies go where game code puts them each frame; nothing to smooth.
        if (!b.inWorld || b.kinematic) continue;
        const GameObject& o = b.rb->gameObject();
        auto it = before.find(&o);
        if (it == before.end()) continue;  // joined during this step
        Pose after = objectWorldPose(o);
        d->record(o, it->second.p, it->second.q, after.p, after.q);
    }
}

}  // namespace rs
