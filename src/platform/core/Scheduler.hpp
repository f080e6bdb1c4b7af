#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.hpp"
#include "platform/core/Time.hpp"

namespace rs {

// Runs timed routines and named delayed operations. The engine ticks it once per frame,
// after update and before lateUpdate; each due routine is resumed once per tick.
class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine at once up to its first wait, then resumes it from tick().
    RoutineHandle start(Routine&& routine, Component* owner);
    // A routine stopped while it runs goes on to its next wait and is then dropped.
    void stop(const RoutineHandle& handle);
    void stopAll(const Component* owner);

    void schedule(Component* owner, std::string name, double seconds, std::function<void()> fn);
    void cancel(const Component* owner, const std::string& name);
    void cancelAll(const Component* owner);
    bool isScheduled(const Component* owner, const std::string& name) const;

    void tick();
    size_t routineCount() const { return routines_.size(); }

private:
    struct Scheduled {
        Component* owner;
        std::string name;
        double until;
        std::function<void()> fn;
        bool cancelled = false;
    };
    void resume(const std::shared_ptr<RoutineState>& s);
    void destroyFrame(RoutineState& s);
    bool due(const RoutineState& s) const;

    const Time& time_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::unique_ptr<Scheduled>> scheduled_;
};

}  // namespace rs
