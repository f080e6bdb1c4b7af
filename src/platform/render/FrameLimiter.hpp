#pragma once
#include <chrono>
#include <thread>

namespace rs {

// Holds a loop to a target rate where the swap does not wait for the display: wait() sleeps
// out the rest of the frame's budget, measured from the previous wait().
class FrameLimiter {
public:
    explicit FrameLimiter(int framesPerSecond = 60) { setRate(framesPerSecond); }
    void setRate(int fps) { budget_ = std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60)); }
    void wait() {
        auto now = Clock::now();
        auto due = last_ + std::chrono::duration_cast<Clock::duration>(budget_);
        // After a long stall start afresh rather than racing to catch up.
        if (now < due) {
            std::this_thread::sleep_until(due);
            last_ = due;
        } else {
            last_ = now;
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> budget_{1.0 / 60};
    Clock::time_point last_ = Clock::now();
};

}  // namespace rs
