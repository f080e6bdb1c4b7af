/*
 * Resumes coroutines when their waits end and runs delayed callbacks, both judged against the
 * shared Time. start() runs a routine to its first wait, resume() records when that wait ends, and
 * tick() asks due() about the routines before it goes through the callbacks. Stopping and
 * cancelling only mark list entries; tick() erases the marked ones after each loop, so neither
 * list shrinks while it is walked.
 */
#include "platform/core/Scheduler.hpp"

#include <algorithm>

namespace rs {

Scheduler::~Scheduler() {
    for (auto& s : routines_) destroyFrame(*s);
}

void Scheduler::destroyFrame(RoutineState& s) {
    // Handles given out share this state, so it can outlive the coroutine frame; done makes a
    // later stop() return early.
    if (s.handle) {
        s.handle.destroy();
        s.handle = {};
    }
    s.done = true;
}

RoutineHandle Scheduler::start(Routine&& routine, Component* owner) {
    auto h = routine.release();
    if (!h) return {};
    auto state = h.promise().state;
    state->handle = h;
    state->owner = owner;
    // Listed before its first run, so a stopAll() made by the routine itself finds it.
    routines_.push_back(state);
    resume(state);
    return RoutineHandle{state};
}

void Scheduler::resume(const std::shared_ptr<RoutineState>& s) {
    s->running = true;
    s->handle.resume();
    s->running = false;
    // A frame cannot be destroyed while it executes, so a stop made during the run takes effect
    // here, once the routine has suspended.
    if (s->handle.done() || s->stopped) {
        destroyFrame(*s);
        return;
    }
    s->sinceFrame = time_.frameCount;
    switch (s->wait) {
        case RoutineState::Wait::NextFrame:
            s->until = 0;
            break;
        case RoutineState::Wait::GameSeconds:
            // For example, a 0.5 s wait begun at time 10 gives 10.5; due() then accepts a clock of
            // 10.4999995, since the tolerance lifts it to 10.5000005.
            s->until = time_.time + s->seconds;
            break;
        case RoutineState::Wait::RealSeconds:
            s->until = time_.realtimeSinceStartup + s->seconds;
            break;
    }
}

void Scheduler::stop(const RoutineHandle& handle) {
    auto& s = handle.state;
    if (!s || s->done) return;
    s->stopped = true;
    if (!s->running) destroyFrame(*s);
}

void Scheduler::stopAll(const Component* owner) {
    for (auto& s : routines_) {
        if (s->owner != owner || s->done) continue;
        s->stopped = true;
        if (!s->running) destroyFrame(*s);
    }
}

// Clocks are sums of frame times; a tolerance keeps a 0.5 s wait from slipping a frame
// when thirty 1/60 s frames add up to a hair under 0.5.
static constexpr double kTolerance = 1e-6;

bool Scheduler::due(const RoutineState& s) const {
    if (time_.frameCount <= s.sinceFrame) return false;
    switch (s.wait) {
        case RoutineState::Wait::NextFrame:
            return true;
        case RoutineState::Wait::GameSeconds:
            return time_.time + kTolerance >= s.until;
        case RoutineState::Wait::RealSeconds:
            return time_.realtimeSinceStartup + kTolerance >= s.until;
    }
    return false;
}

void Scheduler::schedule(Component* owner, std::string name, double seconds,
                         std::function<void()> fn) {
    scheduled_.push_back(std::make_unique<Scheduled>(
        Scheduled{owner, std::move(name), time_.time + seconds, std::move(fn)}));
}

void Scheduler::cancel(const Component* owner, const std::string& name) {
    for (auto& op : scheduled_)
        if (op->owner == owner && op->name == name) op->cancelled = true;
}

void Scheduler::cancelAll(const Component* owner) {
    for (auto& op : scheduled_)
        if (op->owner == owner) op->cancelled = true;
}

bool Scheduler::isScheduled(const Component* owner, const std::string& name) const {
    return std::any_of(scheduled_.begin(), scheduled_.end(), [&](auto& op) {
        return !op->cancelled && op->owner == owner && op->name == name;
    });
}

void Scheduler::tick() {
    // Routines started during this pass already ran to their first wait; they are not
    // in the snapshot, so none is resumed twice in a frame.
    auto snapshot = routines_;
    for (auto& s : snapshot)
        if (!s->done && !s->stopped && due(*s)) resume(s);
    std::erase_if(routines_, [](auto& s) { return s->done; });

    // Operations scheduled while this pass runs wait for a later frame.
    size_t n = scheduled_.size();
    for (size_t i = 0; i < n; ++i) {
        // The list may grow and reallocate while fn runs, but op stays valid because each entry is
        // held by its own pointer.
        auto* op = scheduled_[i].get();
        if (op->cancelled || time_.time + kTolerance < op->until) continue;
        // Marked before the call, so fn can schedule the same name again: isScheduled() ignores
        // this entry, and the new one survives the erase below.
        op->cancelled = true;
        auto fn = std::move(op->fn);
        fn();
    }
    std::erase_if(scheduled_, [](auto& op) { return op->cancelled; });
}

}  // namespace rs
