#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser build's libc++ (LLVM 14) has the coroutine library only under experimental.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace rs {

class Component;

// Book-keeping of one running timed routine, shared by the scheduler and its handles.
struct RoutineState {
    enum class Wait { NextFrame, GameSeconds, RealSeconds };
    std::coroutine_handle<> handle;
    Component* owner = nullptr;
    Wait wait = Wait::NextFrame;
    double seconds = 0;      // requested by the last co_await
    double until = 0;        // clock value at which the wait is over
    int64_t sinceFrame = 0;  // frame in which the routine last suspended
    bool running = false;
    bool stopped = false;
    bool done = false;
};

// The return type of a timed routine: a component method that returns Routine and uses
// co_await nextFrame(), waitSeconds(s) or waitRealSeconds(s). Nothing runs until the
// routine is handed to Component::startRoutine.
class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    // Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle release() { return std::exchange(h_, {}); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// A handle to a started routine. Empty by default; stopping an empty or finished one is a no-op.
struct RoutineHandle {
    std::shared_ptr<RoutineState> state;
    bool valid() const { return state != nullptr; }
    bool finished() const { return !state || state->done; }
    explicit operator bool() const { return valid(); }
};

namespace detail {
struct WaitAwaiter {
    RoutineState::Wait kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        auto& s = *h.promise().state;
        s.wait = kind;
        s.seconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame.
inline detail::WaitAwaiter nextFrame() {
    return {RoutineState::Wait::NextFrame, 0};
}
// Resume in the first frame at least s seconds of game time later (stands still at timeScale 0).
inline detail::WaitAwaiter waitSeconds(double s) {
    return {RoutineState::Wait::GameSeconds, s};
}
// Resume in the first frame at least s seconds of real time later.
inline detail::WaitAwaiter waitRealSeconds(double s) {
    return {RoutineState::Wait::RealSeconds, s};
}

}  // namespace rs
