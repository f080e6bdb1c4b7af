#include "opponents/BotDriver.hpp"

#include "fighter/BotFighter.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Random.hpp"

namespace rs {

void BotDriver::start() {
    if (GameObject* g = scene().find(object_names::matchController))
        gmcontrol = g->getComponent<rs::MatchController>();
}

void BotDriver::startFight() {
    startRoutine(waitForStart());
}

Routine BotDriver::waitForStart() {
    co_await waitSeconds(0.3);
    startRoutine(waitForForce());
    co_await waitSeconds(0.3);
    startRoutine(waitForPunch());
}

// Moves right while left of both the centre and the right marker, left while right of the
// centre and the left marker; otherwise decides again 0.2 s later. The stops matter only
// when a resumed fight has added a second loop.
Routine BotDriver::waitForForce() {
    if (incorotR) stopRoutine(rightRoutine);
    if (incorotL) stopRoutine(leftRoutine);
    co_await waitSeconds(0.2);
    float x = root2->position().x;
    float centre = centerpoint->position().x;
    if (x < centre) {
        if (x < rightpoint->position().x) {
            rightTime = random().range(minTime, maxTime);
            rightRoutine = startRoutine(waitforRight());
            co_return;
        }
    } else if (x > centre) {
        if (x > leftpoint->position().x) {
            leftTime = random().range(minTime, maxTime);
            leftRoutine = startRoutine(waitforLeft());
            co_return;
        }
    }
    stopRoutine(forceRoutine);
    forceRoutine = startRoutine(waitForForce());
}

Routine BotDriver::waitforRight() {
    bot->right2PressDown();
    co_await waitSeconds(rightTime);
    bot->right2PressUp();
    forceRoutine = startRoutine(waitForForce());
    incorotR = true;
}

Routine BotDriver::waitforLeft() {
    bot->left2PressDown();
    co_await waitSeconds(leftTime);
    bot->left2PressUp();
    forceRoutine = startRoutine(waitForForce());
    incorotL = true;
}

// Only the in-reach flag is tested before a fist goes out; startBool only after the release.
Routine BotDriver::waitForPunch() {
    punchWait = random().range(punchMin, punchMax);
    co_await waitSeconds(punchWait);
    int r = random().range(1, 3);
    if (gmcontrol && gmcontrol->botyakin) {
        attacktime = random().range(attackMin, attackMax);
        if (r == 1)
            bot->attackL2PressDown();
        else
            bot->attackR2PressDown();
        if (moveSource && !moveClips.empty()) {
            int i = random().range(0, static_cast<int>(moveClips.size()));
            moveSource->clip = moveClips[static_cast<size_t>(i)];
            moveSource->play();
        }
        co_await waitSeconds(attacktime);
        if (r == 1)
            bot->attackL2PressUp();
        else
            bot->attackR2PressUp();
        if (bot->startBool)
            punchRoutine = startRoutine(waitForPunch());
        else
            stopAllRoutines();
        co_return;
    }
    if (bot->startBool) punchRoutine = startRoutine(waitForPunch());
}

}  // namespace rs
