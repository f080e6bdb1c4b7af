#include "cameras/FightCamera.hpp"

#include "match/MatchController.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/render/Camera.hpp"

namespace rs {

void FightCamera::followFighters(int fightMode, Transform* red, Transform* blue) {
    mode = fightMode;
    redRoot = red;
    (fightMode == 2 ? blueRoot : botRoot) = blue;
}

void FightCamera::awake() {
    // The fighters go live at 2.0 s; follow from just after.
    schedule("waitAwake", 2.1, [this] { startFollowing(); });
}

void FightCamera::startFollowing() {
    isFollowing = true;
}

void FightCamera::resetPose() {
    if (restPose) transform().setPositionAndRotation(restPose->position(), restPose->rotation());
}

void FightCamera::follow(const Transform* red, const Transform* other) {
    if (!red || !other) return;
    centreX = 0.5f * red->position().x + 0.5f * other->position().x;
    clampedCentreX = Mathf::clamp(centreX, minX, maxX);
    Vector3 pos = transform().position();
    followTarget = Vector3(clampedCentreX, pos.y, pos.z);
    float t = Mathf::clamp01(followRate * time().deltaTime);
    transform().setPosition(pos + (followTarget - pos) * t);
}

void FightCamera::lookAtLoser(const Transform& loser, const Transform* winner) {
    Vector3 target = loser.position();
    // A narrow (upright) picture aims between the two, so the winner stays in it too.
    if (winner) target = target + (winner->position() - target) * winnerPull;
    if (tvScreen) target = target + (tvScreen->position() - target) * tvPull;
    transform().lookAt(target);
    // The match's zoom eases the lens each frame; this runs after it, so the wider view holds.
    if (lens && lens->fieldOfView < decidedFov) lens->fieldOfView = decidedFov;
}

void FightCamera::lateUpdate() {
    if (!isFollowing) return;
    if (mode == 2) follow(redRoot, blueRoot);
    Transform* blue = mode == 2 ? blueLookAt : mode == 1 ? botLookAt : nullptr;
    if (match && match->sides[Side::Red].wonRound && blue) lookAtLoser(*blue, redLookAt);
    if (match && match->sides[Side::Blue].wonRound && redLookAt) lookAtLoser(*redLookAt, blue);
    if (mode == 1) follow(redRoot, botRoot);
}

}  // namespace rs
