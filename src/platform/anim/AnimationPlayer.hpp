#pragma once
#include <memory>
#include <vector>

#include "platform/anim/AnimationClip.hpp"
#include "platform/core/Component.hpp"

namespace rs {

class Transform;

// Plays a keyframed clip on its object and descendants, in game time (it stands still at
// time scale 0). The default clip starts on its own at start() when playAutomatically is
// set. A Once clip holds its last pose and stops; a Loop clip wraps round.
class AnimationPlayer : public Component {
public:
    AnimationPlayer() = default;
    explicit AnimationPlayer(std::shared_ptr<AnimationClip> defaultClip)
        : clip(std::move(defaultClip)) {}

    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = true;
    float speed = 1;

    // Plays the default clip from its start (again, if it is already playing).
    void play();
    void play(std::shared_ptr<AnimationClip> other);
    // Stops where it is; the pose stays.
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    float playbackTime() const { return time_; }
    // Poses the objects as the clip has them at t seconds.
    void sampleAt(float t);

    void start() override;
    void update() override;

private:
    void bind();

    std::vector<Transform*> targets_;
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace rs
