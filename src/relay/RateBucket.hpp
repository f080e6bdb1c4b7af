#pragma once
#include <algorithm>

#include "relay/RelayConfig.hpp"

namespace rs::relay {

// A token bucket: holds up to `burst` tokens, refilled at `perSecond`; each event takes one.
// Time is handed in, so a bucket never reads the clock itself.
class RateBucket {
public:
    RateBucket(double burst, double perSecond, Clock::time_point now)
        : burst_(burst), perSecond_(perSecond), tokens_(burst), last_(now) {}

    // Takes a token if there is one.
    bool take(Clock::time_point now) {
        refill(now);
        if (tokens_ < 1) return false;
        tokens_ -= 1;
        return true;
    }
    // True once the bucket has refilled completely: it then remembers nothing.
    bool full(Clock::time_point now) {
        refill(now);
        return tokens_ >= burst_;
    }

private:
    void refill(Clock::time_point now) {
        if (now <= last_) return;
        double seconds = std::chrono::duration<double>(now - last_).count();
        tokens_ = std::min(burst_, tokens_ + seconds * perSecond_);
        last_ = now;
    }
    double burst_, perSecond_, tokens_;
    Clock::time_point last_;
};

}  // namespace rs::relay
