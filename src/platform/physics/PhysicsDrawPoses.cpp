#include <algorithm>
#include <cstddef>

#include "platform/core/DrawInterpolation.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

// Where each body's object stands as a step begins. Taken before the step's own transform
// sync, so a body that game code just moved starts from its new place.
void PhysicsWorld::Impl::takePosesBeforeStep(const DrawInterpolation* d) {
    posesBefore.clear();
    if (!d || !d->recording()) return;
    for (auto& b : bodies) {
        const GameObject& o = b->rb->gameObject();
        posesBefore.emplace_back(&o, objectWorldPose(o));
    }
}

void PhysicsWorld::Impl::publishDrawPoses(DrawInterpolation* d) const {
    const PoseList& before = posesBefore;
    if (!d) return;
    d->beginStep();
    if (!d->recording()) return;
    for (size_t i = 0; i < bodies.size(); ++i) {
        const BodyRec& b = *bodies[i];
        // Kinematic bodies go where game code puts them each frame; nothing to smooth.
        if (!b.inWorld || b.kinematic) continue;
        const GameObject& o = b.rb->gameObject();
        // At the same place unless bodies came or went during the step.
        auto it = i < before.size() && before[i].first == &o
                      ? before.begin() + static_cast<std::ptrdiff_t>(i)
                      : std::find_if(before.begin(), before.end(),
                                     [&o](const auto& e) { return e.first == &o; });
        if (it == before.end()) continue;  // joined during this step
        Pose after = objectWorldPose(o);
        d->record(o, it->second.p, it->second.q, after.p, after.q);
    }
}

}  // namespace rs
