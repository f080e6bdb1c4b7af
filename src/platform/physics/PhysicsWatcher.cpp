/*
 * After each frame's physics, turns the state of the Bullet world into error lines and a running
 * record of how far the joints strayed. afterUpdate first derives the arena box from the
 * colliders, then puts each body and joint through its tests and hands every result, good or bad,
 * to report. That keeps a count per object and fault in failing_, so a lasting fault is logged
 * once. The frame's worst joint figures go to perFrame_, from which figures later takes its
 * percentiles.
 */
#include "platform/physics/PhysicsWatcher.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

namespace {

// Second half of the key in failing_, so one body or joint can have several faults open at once,
// each with its own count.
enum Kind { NotFinite, OutOfArena, Separated, PastLimit };

bool finite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

bool finite(const btTransform& t) {
    btQuaternion q = t.getRotation();
    return finite(t.getOrigin()) && std::isfinite(q.x()) && std::isfinite(q.y()) &&
           std::isfinite(q.z()) && std::isfinite(q.w());
}

std::string nameOf(const GameObject& o) {
    std::string n = o.name;
    // Walks up to the root, putting each parent in front: a foot under a leg under a man reads
    // "man/leg/foot".
    for (Transform* p = o.transform().parent(); p; p = p->parent())
        n = p->gameObject().name + "/" + n;
    return Log::printable(n);
}

// The format may use only floating-point conversions, three at most, since everything is passed as
// double; arguments it leaves unused are ignored. Text beyond 159 characters is cut.
std::string fmt(const char* f, double a, double b = 0, double c = 0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, f, a, b, c);
    return buf;
}

constexpr double kDeg = 180.0 / 3.14159265358979;

}  // namespace

// Has to be called on good frames as well, because those are what closes an open fault.
void PhysicsWatcher::report(const void* who, int kind, bool bad, const std::string& body,
                            const std::string& what) {
    auto key = std::make_pair(who, kind);
    auto it = failing_.find(key);
    if (!bad) {
        // Re-armed only after a second of good frames, so a joint that swings about its
        // limit is one fault, not one a frame.
        if (it != failing_.end() && ++it->second >= kRearmFrames) failing_.erase(it);
        return;
    }
    if (it != failing_.end()) {
        // The good frames must come in a row: 59 good ones and then a bad one start the count
        // again.
        it->second = 0;
        return;
    }
    failing_.emplace(key, 0);
    ++failures_;
    last_ = "check: frame " + std::to_string(engine().time().frameCount) + ": body '" + body +
            "' " + what;
    Log::error(last_);
}

void PhysicsWatcher::afterUpdate() {
    auto* pw = engine().system<PhysicsWorld>();
    if (!pw) return;
    PhysicsWorld::Impl& w = pw->impl();
    if (!w.world) return;
    // Nothing below returns early, so perFrame_ gains exactly one entry for each frame counted
    // here.
    ++frames_;

    // The arena: everything solid that does not move, widened by the margins.
    bool bounded = false;
    btVector3 lo(0, 0, 0), hi(0, 0, 0);
    for (auto& cp : w.colliders) {
        ColliderRec& c = *cp;
        if (!c.inWorld || !c.own || c.key.body || c.key.trigger || c.moving) continue;
        btVector3 a, b;
        c.own->getCollisionShape()->getAabb(c.own->getWorldTransform(), a, b);
        // One box that is not finite would spoil the bounds for every body.
        if (!finite(a) || !finite(b)) continue;
        if (!bounded) {
            lo = a, hi = b;
        } else {
            lo.setMin(a);
            hi.setMax(b);
        }
        bounded = true;
    }
    // Colliders spanning x -5 to 5 and y 0 to 3 give, with the default margins, x -7 to 7 and y -1
    // to 33.
    lo -= btVector3(sideMargin, belowMargin, sideMargin);
    hi += btVector3(sideMargin, aboveMargin, sideMargin);

    for (auto& bp : w.bodies) {
        BodyRec& b = *bp;
        if (!b.inWorld || !b.body) continue;
        const btRigidBody& rb = *b.body;
        const btTransform& t = rb.getCenterOfMassTransform();
        bool ok = finite(t) && finite(rb.getLinearVelocity()) && finite(rb.getAngularVelocity());
        report(&b, NotFinite, !ok, nameOf(b.rb->gameObject()),
               "has a position, rotation or velocity that is not finite");
        // A NaN position fails every comparison below and would be reported a second time as
        // outside the arena.
        if (!ok) continue;
        const btVector3& p = t.getOrigin();
        // Tests the centre of mass alone, so a body may stick out of the box by part of its size.
        bool inside = !bounded || (p.x() >= lo.x() && p.y() >= lo.y() && p.z() >= lo.z() &&
                                   p.x() <= hi.x() && p.y() <= hi.y() && p.z() <= hi.z());
        report(&b, OutOfArena, !inside, nameOf(b.rb->gameObject()),
               fmt("is outside the arena at (%.2f, %.2f, %.2f)", p.x(), p.y(), p.z()));
    }

    Worst worstOfFrame;
    for (auto& jp : w.joints) {
        JointRec& r = *jp;
        if (!r.inWorld || !r.built || r.broken || !r.a) continue;
        if (!finite(r.a->body->getCenterOfMassTransform()) ||
            (r.b && !finite(r.b->body->getCenterOfMassTransform())))
            continue;  // already reported with its body
        const BodyJoint& j = *r.j;
        std::string name = nameOf(j.gameObject());
        if (!j.linearFree) {
            // The joint frames are relative to the objects, not to the centres of mass, hence
            // objectPose. Without a second body frameB is already in world space.
            btVector3 wa = r.a->objectPose().bt() * r.frameA.getOrigin();
            btVector3 wb =
                r.b ? r.b->objectPose().bt() * r.frameB.getOrigin() : r.frameB.getOrigin();
            double gap = (wa - wb).length();
            // Recorded before the slack is applied, so the figures also show gaps too small to
            // report.
            worstOfFrame.gap = std::max(worstOfFrame.gap, float(gap));
            report(&r, Separated, gap > anchorSlack, name,
                   fmt("has its joint pulled %.3f m apart", gap));
        }
        if (!r.constraint || !r.constraint->hasAngularLimits()) continue;
        JointConstraint::State st = r.constraint->state();
        btVector3 lower, upper;
        r.constraint->getAngularLimits(lower, upper);
        double worst = 0;
        int axis = 0;
        for (int i = 0; i < 3; ++i) {
            if (lower[i] > upper[i]) continue;  // a free axis
            double a = st.angles[i];
            // Inside the limits both differences are negative. With limits of -30 and 45 degrees,
            // an angle of 50 gives max(-80, 5), so 5 past.
            double past = std::fmax(lower[i] - a, a - upper[i]) * kDeg;
            if (past > worst) worst = past, axis = i;
        }
        worstOfFrame.past = std::max(worstOfFrame.past, float(worst));
        report(&r, PastLimit, worst > angleSlack, name,
               fmt("has its joint %.1f degrees past its limit about axis %.0f", worst, axis));
    }
    perFrame_.push_back(worstOfFrame);
    if (figuresFile_)
        std::fprintf(figuresFile_, "%.4f %.2f\n", worstOfFrame.gap, worstOfFrame.past);
}

std::string PhysicsWatcher::figures() const {
    auto spread = [&](float Worst::*field, const char* f) {
        std::vector<float> v;
        v.reserve(perFrame_.size());
        for (const Worst& w : perFrame_) v.push_back(w.*field);
        if (v.empty()) return std::string("no frames");
        std::sort(v.begin(), v.end());
        // Takes the element at the truncated index, without interpolating: of 250 frames the
        // median is v[125] and p99 is v[247].
        auto at = [&](double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size())))]; };
        return fmt(f, at(0.5), at(0.99), v.back());
    };
    return "worst joint gap a frame: " + spread(&Worst::gap, "median %.3f p99 %.3f max %.3f m") +
           "; worst past a limit: " + spread(&Worst::past, "median %.1f p99 %.1f max %.1f degrees");
}

}  // namespace rs
