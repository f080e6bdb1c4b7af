#pragma once
#include <algorithm>
#include <cmath>

namespace rs {

// Turns a window's measured frame times into whole ticks of 1/240 s, carrying what each
// rounding leaves over into the next frame so the game clock keeps pace with the wall clock.
// A display's steady rhythm then gives the same frame time frame after frame, which a match
// recording keeps in a few bytes and a replay feeds back exactly.
class FrameClock {
public:
    static constexpr double kTick = 1.0 / 240.0;

    double next(double measured) {
        if (!(measured >= 0)) measured = 0;
        double wanted = measured + carry_;
        double ticks = std::max(1.0, std::round(wanted / kTick));
        double dt = ticks * kTick;
        // A long stall is not made up for later.
        carry_ = std::clamp(wanted - dt, -kTick * 8, kTick * 8);
        return dt;
    }

private:
    double carry_ = 0;
};

}  // namespace rs
