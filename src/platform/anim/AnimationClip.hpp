#pragma once
#include <string>
#include <vector>

#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

namespace rs {

template <class T>
struct Keyframe {
    float time = 0;
    T value{};
};

// Local position, rotation and scale keys for one object: the player's own (empty path) or
// a descendant named by a path of child names, "Arm/Hand". A channel without keys is left
// alone. Keys must be in ascending time.
struct AnimationTrack {
    std::string path;
    std::vector<Keyframe<Vector3>> position;
    std::vector<Keyframe<Quaternion>> rotation;
    std::vector<Keyframe<Vector3>> scale;
};

enum class WrapMode { Once, Loop };

// A keyframed clip. Between keys vectors are interpolated linearly and rotations by slerp;
// before the first key and after the last the end keys hold.
struct AnimationClip {
    std::string name;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationTrack> tracks;

    // Time of the last key of any track.
    float length() const;
    static Vector3 sample(const std::vector<Keyframe<Vector3>>& keys, float t);
    static Quaternion sample(const std::vector<Keyframe<Quaternion>>& keys, float t);
};

}  // namespace rs
