#include "cameras/FightCamera.hpp"

#include "match/MatchController.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Mathf.hpp"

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

void FightCamera::lateUpdate() {
    if (!isFollowing) return;
    if (mode == 2) follow(redRoot, blueRoot);
    if (match && match->sides[Side::Red].wonRound) {
        Transform* loser = mode == 2 ? blueLookAt : mode == 1 ? botLookAt : nullptr;
        if (loser) transform().lookAt(*loser);
    }
    if (match && match->sides[Side::Blue].wonRound && redLookAt) transform().lookAt(*redLookAt);
    if (mode == 1) follow(redRoot, botRoot);
}

}  // namespace rs
