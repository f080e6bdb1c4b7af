#pragma once
#include <cstddef>
#include <vector>

#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

namespace rs {

class Transform;

// A ring buffer of the world poses of a fixed list of transforms, one snapshot per
// recorded frame with its game time, holding at least the last `seconds` of them. It only
// reads the transforms: nothing it does reaches the physics.
class PoseRing {
public:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };

    PoseRing(std::vector<const Transform*> sources, double seconds, int maxFramesPerSecond = 240);

    // Takes a snapshot at game time `time` (later than the last one; an equal time
    // replaces the last snapshot, so a frame without a step records nothing new).
    // Without poses only the time is kept (where nothing is drawn, the replay's timing still
    // follows the snapshots while nobody looks at them); sample is then not to be asked.
    void record(double time, bool withPoses = true);
    // The poses at `time`, between the two snapshots round it (clamped to the oldest and
    // newest); false when nothing is recorded yet.
    bool sample(double time, std::vector<Pose>& out) const;

    size_t size() const { return count_; }
    size_t sourceCount() const { return sources_.size(); }
    double oldestTime() const;
    double newestTime() const;

private:
    const Pose* frame(size_t i) const { return &poses_[((head_ + i) % capacity_) * width_]; }
    double timeOf(size_t i) const { return times_[(head_ + i) % capacity_]; }

    std::vector<const Transform*> sources_;
    size_t width_ = 0, capacity_ = 0;
    size_t head_ = 0, count_ = 0;
    std::vector<Pose> poses_;
    std::vector<double> times_;
};

}  // namespace rs
