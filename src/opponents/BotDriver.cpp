/*
 * Runs the bot through two independent chains of short routines, one for steps and one for
 * punches. Each routine presses a button, waits, releases it and starts the next link, so stopping
 * one in the middle of its wait leaves the button down. Both chains begin in waitForStart, which
 * the start of a fight and the return from a pause share. The bot's position and the match's
 * in-reach flag are read afresh on each pass.
 */
#include "opponents/BotDriver.hpp"

#include <cmath>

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
        match = g->getComponent<rs::MatchController>();
}

void BotDriver::startFight() {
    startRoutine(waitForStart());
}

// Stopped routines never reach their releases, so all four buttons are let go here before the
// chains start over.
void BotDriver::restartAfterPause() {
    stopAllRoutines();
    if (bot) {
        bot->attackL2PressUp();
        bot->attackR2PressUp();
        bot->left2PressUp();
        bot->right2PressUp();
    }
    startRoutine(waitForStart());
}

// Movement starts first: the first step decision falls at about 0.5 s (0.3 plus decideStep's own
// 0.2), while the punch loop starts at 0.6 s and then draws its first wait.
Routine BotDriver::waitForStart() {
    co_await waitSeconds(0.3);
    startRoutine(decideStep());
    co_await waitSeconds(0.3);
    startRoutine(punchLoop());
}

// Moves right while left of both the centre and the right marker, left while right of the
// centre and the left marker; otherwise decides again 0.2 s later. The stops matter only
// when a resumed fight has added a second loop.
Routine BotDriver::decideStep() {
    if (rightStepStarted) stopRoutine(rightStepRoutine);
    if (leftStepStarted) stopRoutine(leftStepRoutine);
    co_await waitSeconds(0.2);
    float x = botRoot->position().x;
    float centre = centreMarker->position().x;
    // Chasing takes priority over the markers. With chaseDistance 5, a bot at 2 and an opponent at
    // -4, the gap is -6, so it steps left for chaseStepTime.
    if (chaseDistance > 0 && opponentRoot) {
        float gap = opponentRoot->position().x - x;
        if (std::fabs(gap) > chaseDistance) {
            // Long steps: short ones would never catch a fighter walking away.
            if (gap < 0) {
                leftStepTime = chaseStepTime;
                leftStepRoutine = startRoutine(stepLeft());
            } else {
                rightStepTime = chaseStepTime;
                rightStepRoutine = startRoutine(stepRight());
            }
            co_return;
        }
    }
    if (x < centre) {
        if (x < rightMarker->position().x) {
            rightStepTime = random().range(minStepTime, maxStepTime);
            rightStepRoutine = startRoutine(stepRight());
            co_return;
        }
    } else if (x > centre) {
        if (x > leftMarker->position().x) {
            leftStepTime = random().range(minStepTime, maxStepTime);
            leftStepRoutine = startRoutine(stepLeft());
            co_return;
        }
    }
    // No step was started, so this pass must queue the next decision itself; after a step,
    // stepRight or stepLeft does it.
    stopRoutine(stepRoutine);
    stepRoutine = startRoutine(decideStep());
}

Routine BotDriver::stepRight() {
    bot->right2PressDown();
    co_await waitSeconds(rightStepTime);
    bot->right2PressUp();
    stepRoutine = startRoutine(decideStep());
    rightStepStarted = true;
}

Routine BotDriver::stepLeft() {
    bot->left2PressDown();
    co_await waitSeconds(leftStepTime);
    bot->left2PressUp();
    stepRoutine = startRoutine(decideStep());
    leftStepStarted = true;
}

// Only the in-reach flag is tested before a fist goes out; fighting only after the release.
Routine BotDriver::punchLoop() {
    // Drawn anew on each pass, also when the last pass found the opponent out of reach and threw
    // nothing.
    punchWait = random().range(punchMin, punchMax);
    co_await waitSeconds(punchWait);
    // The integer range leaves out its upper bound: 1 is the left fist and 2 the right. The sound
    // index below relies on the same rule to stay inside the list.
    int r = random().range(1, 3);
    if (match && match->botInReach) {
        punchHold = random().range(minPunchHold, maxPunchHold);
        if (r == 1)
            bot->attackL2PressDown();
        else
            bot->attackR2PressDown();
        if (punchSource && !punchSounds.empty()) {
            int i = random().range(0, static_cast<int>(punchSounds.size()));
            punchSource->clip = punchSounds[static_cast<size_t>(i)];
            punchSource->play();
        }
        // r is kept across the hold so that the fist released is the one that was pressed.
        co_await waitSeconds(punchHold);
        if (r == 1)
            bot->attackL2PressUp();
        else
            bot->attackR2PressUp();
        if (bot->fighting)
            punchRoutine = startRoutine(punchLoop());
        else
            stopAllRoutines();
        co_return;
    }
    if (bot->fighting) punchRoutine = startRoutine(punchLoop());
}

}  // namespace rs
