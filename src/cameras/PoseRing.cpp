/*
 * Stores timed pose snapshots in a circular buffer and blends the two neighbours of a requested
 * time. Recording fills free slots first, then overwrites the oldest. Sampling searches the times
 * by halves, so it relies on callers never recording a time that runs backwards.
 */
#include "cameras/PoseRing.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.hpp"

namespace rs {

PoseRing::PoseRing(std::vector<const Transform*> sources, double seconds, int maxFramesPerSecond)
    : sources_(std::move(sources)), width_(sources_.size()) {
    // 2 seconds at 240 frames give 482 slots; the extra 2 keep the modulo divisor above zero even
    // for zero seconds.
    capacity_ = static_cast<size_t>(std::ceil(std::max(0.0, seconds) * maxFramesPerSecond)) + 2;
    poses_.resize(capacity_ * std::max<size_t>(width_, 1));
    times_.resize(capacity_);
}

void PoseRing::record(double time, bool withPoses) {
    size_t slot;
    if (count_ > 0 && !(time > newestTime())) {
        slot = (head_ + count_ - 1) % capacity_;
    } else if (count_ < capacity_) {
        slot = (head_ + count_) % capacity_;
        ++count_;
    } else {
        // Full: the oldest slot takes the new snapshot and head_ moves to the next oldest.
        slot = head_;
        head_ = (head_ + 1) % capacity_;
    }
    times_[slot] = time;
    if (!withPoses) return;
    Pose* out = &poses_[slot * width_];
    for (size_t i = 0; i < width_; ++i)
        out[i] = sources_[i] ? Pose{sources_[i]->position(), sources_[i]->rotation()} : Pose{};
}

double PoseRing::oldestTime() const {
    return count_ ? timeOf(0) : 0.0;
}

double PoseRing::newestTime() const {
    return count_ ? timeOf(count_ - 1) : 0.0;
}

bool PoseRing::sample(double time, std::vector<Pose>& out) const {
    if (count_ == 0) return false;
    out.resize(width_);
    // The first snapshot later than time; the one before it is the other end.
    size_t lo = 0, hi = count_;
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (timeOf(mid) <= time)
            lo = mid + 1;
        else
            hi = mid;
    }
    // With times 1, 2, 3 and time 2.5, lo is 2, so a is 1 and b is 2. Outside the range both fall
    // on one snapshot and k stays 0.
    size_t b = std::min(lo, count_ - 1), a = lo == 0 ? 0 : lo - 1;
    double ta = timeOf(a), tb = timeOf(b);
    float k = tb > ta ? static_cast<float>(std::clamp((time - ta) / (tb - ta), 0.0, 1.0)) : 0.0f;
    const Pose* pa = frame(a);
    const Pose* pb = frame(b);
    for (size_t i = 0; i < width_; ++i)
        out[i] = {Vector3::lerp(pa[i].position, pb[i].position, k),
                  Quaternion::slerp(pa[i].rotation, pb[i].rotation, k)};
    return true;
}

}  // namespace rs
