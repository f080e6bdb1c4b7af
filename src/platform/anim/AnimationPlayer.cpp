/*
 * Resolves each track's path to a Transform in bind(), then poses those objects from the clip as
 * time passes. play() binds, rewinds and applies the first pose at once; update() advances time_
 * and calls sampleAt(), which relies on targets_ having one entry per track in the same order.
 */
#include "platform/anim/AnimationPlayer.hpp"

#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"

namespace rs {

namespace {

Transform* findPath(Transform& root, const std::string& path) {
    Transform* t = &root;
    size_t start = 0;
    // Takes one name at a time: "Arm/Hand" looks for Arm, then for Hand under it. A missing child
    // ends the walk with null.
    while (t && start < path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        t = t->find(part.c_str());
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return t;
}

}  // namespace

void AnimationPlayer::bind() {
    targets_.clear();
    if (!clip) return;
    for (const auto& tr : clip->tracks) {
        Transform* t = tr.path.empty() ? &transform() : findPath(transform(), tr.path);
        if (!t) Log::warn("animation '" + clip->name + "': no object at '" + tr.path + "'");
        // Null is stored too, so that targets_[i] still matches track i; sampleAt() skips it.
        targets_.push_back(t);
    }
}

void AnimationPlayer::play() {
    if (!clip) return;
    bind();
    time_ = 0;
    playing_ = true;
    sampleAt(0);
}

void AnimationPlayer::play(std::shared_ptr<AnimationClip> other) {
    clip = std::move(other);
    play();
}

void AnimationPlayer::sampleAt(float t) {
    if (!clip) return;
    if (targets_.size() != clip->tracks.size()) bind();
    for (size_t i = 0; i < clip->tracks.size(); ++i) {
        Transform* target = targets_[i];
        if (!target) continue;
        const auto& tr = clip->tracks[i];
        if (!tr.position.empty()) target->setLocalPosition(AnimationClip::sample(tr.position, t));
        if (!tr.rotation.empty()) target->setLocalRotation(AnimationClip::sample(tr.rotation, t));
        if (!tr.scale.empty()) target->setLocalScale(AnimationClip::sample(tr.scale, t));
    }
}

void AnimationPlayer::start() {
    // A clip already started from code is not rewound.
    if (playAutomatically && clip && !playing_) play();
}

void AnimationPlayer::update() {
    if (!playing_ || !clip) return;
    float dt = time().deltaTime * speed;
    if (dt <= 0) return;
    float len = clip->length();
    time_ += dt;
    if (clip->wrapMode == WrapMode::Loop && len > 0) {
        // Keeps the overshoot, so loops stay in step: a 2-second clip at 1.9 that advances by 0.3
        // continues at 0.2.
        time_ = std::fmod(time_, len);
    } else if (time_ >= len) {
        // Clamped so that the last sample is the exact end pose. A Loop clip of zero length also
        // stops here, since fmod by 0 gives NaN.
        time_ = len;
        playing_ = false;
    }
    sampleAt(time_);
}

}  // namespace rs
