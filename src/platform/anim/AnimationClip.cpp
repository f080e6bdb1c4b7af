/*
 * Turns a list of timed keys into the value at a given moment: the sample() overloads settle empty
 * lists and times outside the keys, then segment() finds the two keys to blend.
 */
#include "platform/anim/AnimationClip.hpp"

#include <algorithm>

namespace rs {

namespace {

// Index of the first key after t and the fraction of the way from the key before it.
template <class K>
size_t segment(const std::vector<K>& keys, float t, float& frac) {
    // Needs t from the first key's time up to, but not including, the last's; the sample()
    // overloads see to that, as otherwise hi - 1 or hi would leave the list. Keys at 0, 1 and 3
    // with t = 2 give hi = 2 and frac = 0.5.
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const K& k) { return v < k.time; });
    size_t hi = static_cast<size_t>(it - keys.begin());
    const K& a = keys[hi - 1];
    const K& b = keys[hi];
    float span = b.time - a.time;
    frac = span > 0 ? (t - a.time) / span : 1.0f;
    return hi;
}

template <class K>
float lastTime(const std::vector<K>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}

}  // namespace

float AnimationClip::length() const {
    float len = 0;
    for (const auto& tr : tracks)
        len = std::max({len, lastTime(tr.position), lastTime(tr.rotation), lastTime(tr.scale)});
    return len;
}

Vector3 AnimationClip::sample(const std::vector<Keyframe<Vector3>>& keys, float t) {
    if (keys.empty()) return Vector3::zero();
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    float f = 0;
    size_t hi = segment(keys, t, f);
    return Vector3::lerp(keys[hi - 1].value, keys[hi].value, f);
}

Quaternion AnimationClip::sample(const std::vector<Keyframe<Quaternion>>& keys, float t) {
    if (keys.empty()) return Quaternion::identity();
    // The end keys skip slerp, so they are brought to unit length here.
    if (t <= keys.front().time) return keys.front().value.normalized();
    if (t >= keys.back().time) return keys.back().value.normalized();
    float f = 0;
    size_t hi = segment(keys, t, f);
    return Quaternion::slerp(keys[hi - 1].value, keys[hi].value, f);
}

}  // namespace rs
