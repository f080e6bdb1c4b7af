#pragma once
#include <cstdint>

#include "match/MatchHooks.hpp"
#include "platform/core/Component.hpp"
#include "platform/math/Vector3.hpp"

namespace rs {

class Camera;
class Transform;
class MatchController;

// The fight camera: slides along its x axis to stay centred between the two fighters,
// within [minX, maxX], and once a round is decided keeps turning to look at the loser.
// Idle until 2.1 s of game time after its creation (the fighters go live at 2.0 s).
// Runs after all frame updates; a missing root transform skips the follow without error.
class FightCamera : public Component, public FighterFollower {
public:
    // The match controller, whose sides[Side::Red].wonRound and sides[Side::Blue].wonRound it
    // reads.
    MatchController* match = nullptr;
    float minX = 0;
    float maxX = 0;
    // Follow rate per second (rate x frame time of 1 or more jumps in one frame).
    float followRate = 1;
    // Set by the match controller: Red's root and either the Blue player's or the bot's.
    Transform* redRoot = nullptr;
    Transform* blueRoot = nullptr;
    Transform* botRoot = nullptr;
    Transform* restPose = nullptr;
    // Points to look at on each fighter once it has lost the round.
    Transform* redLookAt = nullptr;
    Transform* blueLookAt = nullptr;
    Transform* botLookAt = nullptr;
    // After a decision the camera looks at the loser pulled this far (0..1) toward tvScreen,
    // so the ring's TV (which replays the knock-out) stays in the picture; 0 or no screen
    // looks at the loser itself.
    Transform* tvScreen = nullptr;
    // How far toward the winner the decided view aims (0: at the loser).
    float winnerPull = 0;
    float tvPull = 0;
    // After a decision the lens opens to at least this field of view (0: the zoom's own).
    float decidedFov = 0;
    Camera* lens = nullptr;
    float centreX = 0;
    float clampedCentreX = 0;
    // 1 = against the computer, 2 = two players; set by the match controller.
    int32_t mode = 1;

    // Puts the camera back on its resting pose (for scene controls and animations).
    void resetPose();
    bool following() const { return isFollowing; }

    void followFighters(int fightMode, Transform* red, Transform* blue) override;

    void awake() override;
    void lateUpdate() override;

private:
    Vector3 followTarget;
    bool isFollowing = false;

    void startFollowing();
    void follow(const Transform* red, const Transform* other);
    void lookAtLoser(const Transform& loser, const Transform* winner);
};

}  // namespace rs
