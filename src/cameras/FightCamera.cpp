#include "cameras/FightCamera.hpp"

#include "match/MatchController.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Mathf.hpp"

namespace rs {

void FightCamera::followFighters(int mode, Transform* redRoot, Transform* blueRoot) {
    whatplayer = mode;
    playerRoot1 = redRoot;
    (mode == 2 ? playerRoot2 : botRoot) = blueRoot;
}

void FightCamera::awake() {
    // The fighters go live at 2.0 s; follow from just after.
    schedule("waitAwake", 2.1, [this] { waitAwake(); });
}

void FightCamera::waitAwake() {
    inWork = true;
}

void FightCamera::NormalPos() {
    if (normalpos) transform().setPositionAndRotation(normalpos->position(), normalpos->rotation());
}

void FightCamera::follow(const Transform* root1, const Transform* root2) {
    if (!root1 || !root2) return;
    centerPosx = 0.5f * root1->position().x + 0.5f * root2->position().x;
    allowedPosx = Mathf::clamp(centerPosx, minX, maxX);
    Vector3 pos = transform().position();
    centerPos = Vector3(allowedPosx, pos.y, pos.z);
    float t = Mathf::clamp01(lerpFloat * time().deltaTime);
    transform().setPosition(pos + (centerPos - pos) * t);
}

void FightCamera::lateUpdate() {
    if (!inWork) return;
    if (whatplayer == 2) follow(playerRoot1, playerRoot2);
    if (gamekontrol && gamekontrol->sides[Side::Red].wonRound) {
        Transform* loser = whatplayer == 2 ? playerLookAt2 : whatplayer == 1 ? BotLookAt : nullptr;
        if (loser) transform().lookAt(*loser);
    }
    if (gamekontrol && gamekontrol->sides[Side::Blue].wonRound && playerLookAt1)
        transform().lookAt(*playerLookAt1);
    if (whatplayer == 1) follow(playerRoot1, botRoot);
}

}  // namespace rs
