/*
 * Connects a behaviour to the engine: accessors go through the owning object, and routines and
 * named delays go on to the engine's scheduler with this component as their owner. The component
 * must therefore be attached to an object before these are called. Enabled state, skipped passes
 * and message handlers are kept in the component itself.
 */
#include "platform/core/Component.hpp"

#include "platform/core/Engine.hpp"

namespace rs {

Transform& Component::transform() const {
    return owner_->transform();
}
Engine& Component::engine() const {
    return owner_->engine();
}
Scene& Component::scene() const {
    return owner_->scene();
}
Time& Component::time() const {
    return engine().time();
}
Input& Component::input() const {
    return engine().input();
}
SettingsStore& Component::prefs() const {
    return engine().prefs();
}
Random& Component::random() const {
    return engine().random();
}

void Component::keptBase(uint8_t pass) {
    // Bits accumulate: after update (1) and lateUpdate (2) the value is 3, so runs(kFixedUpdate),
    // which tests 4, is still true.
    keepsBase_ |= pass;
    owner_->passesChanged();
}

void Component::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    // Raised before the early return, so the start pass looks again even when no callback is due.
    ++startableEpoch_;
    if (!awoken_ || destroyed_ || !owner_->activeInHierarchy()) return;
    if (e)
        onEnable();
    else
        onDisable();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine) {
    return engine().scheduler().start(std::move(routine), this);
}

void Component::stopRoutine(const RoutineHandle& handle) {
    // A routine owned by another component is left running.
    if (handle.state && handle.state->owner != this) return;
    engine().scheduler().stop(handle);
}

void Component::stopAllRoutines() {
    engine().scheduler().stopAll(this);
}

void Component::schedule(const std::string& name, double seconds, std::function<void()> fn) {
    engine().scheduler().schedule(this, name, seconds, std::move(fn));
}

void Component::cancelScheduled(const std::string& name) {
    engine().scheduler().cancel(this, name);
}

void Component::receiveMessage(std::string name, MessageHandler handler) {
    for (auto& r : receivers_)
        if (r.first == name) {
            r.second = std::move(handler);
            return;
        }
    receivers_.emplace_back(std::move(name), std::move(handler));
}

bool Component::receivesMessage(std::string_view name) const {
    // A name registered with an empty handler counts as not received.
    for (auto& r : receivers_)
        if (r.first == name && r.second) return true;
    return false;
}

bool Component::isScheduled(const std::string& name) const {
    return engine().scheduler().isScheduled(this, name);
}

}  // namespace rs
