/*
 * Plays one fighter through the set 2 buttons with a step chain and a punch chain, both launched
 * by start and both renewing themselves. Steps run as routines of their own, so a decision never
 * waits for a step to finish. Each punch spans two calls with a wait between them, and attacktime
 * carries the drawn hold from the first call to that wait.
 */
#include "opponents/menu_char_control2.hpp"

#include "fighter/BrukoController.hpp"
#include "frontend/settingsKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Random.hpp"

namespace rs {

void menu_char_control2::start() {
    forceRoutine = startRoutine(waitForForce());
    // The default of 1 isn't this side's number, so with no stored winner the punches are silent
    // unless inmenu is set.
    whatplayerwin = prefs().getInt(settings_keys::winner, 1);
    punchRoutine = startRoutine(waitForPunch());
}

Routine menu_char_control2::waitForForce() {
    co_await waitRealSeconds(0.1);
    if (root2 && centerpoint && leftpoint && rightpoint && brukoplayer2) {
        float x = root2->position().x;
        // A step right needs the root left of both points: with the centre at 0 and rightpoint at
        // -1, -2 qualifies and -0.5 doesn't.
        if (x < centerpoint->position().x && x < rightpoint->position().x) {
            rightTime = random().range(minTime, maxTime);
            rightRoutine = startRoutine(waitforRight());
        }
        x = root2->position().x;
        if (x > centerpoint->position().x && x > leftpoint->position().x) {
            leftTime = random().range(minTime, maxTime);
            leftRoutine = startRoutine(waitforLeft());
        }
    }
    forceRoutine = startRoutine(waitForForce());
}

Routine menu_char_control2::waitforRight() {
    brukoplayer2->right2PressDown();
    co_await waitRealSeconds(rightTime);
    brukoplayer2->right2PressUp();
}

Routine menu_char_control2::waitforLeft() {
    brukoplayer2->left2PressDown();
    co_await waitRealSeconds(leftTime);
    brukoplayer2->left2PressUp();
}

void menu_char_control2::beginPunch(bool right) {
    attacktime = random().range(attackMin, attackMax);
    if (brukoplayer2) {
        if (right)
            brukoplayer2->attackR2PressDown();
        else
            brukoplayer2->attackL2PressDown();
    }
    if ((inmenu || whatplayerwin == 2) && punchsource && !punchsounds.empty()) {
        // The index runs from 0 to size minus 1, as the range leaves out its upper bound.
        int i = random().range(0, static_cast<int>(punchsounds.size()));
        punchsource->clip = punchsounds[static_cast<size_t>(i)];
        punchsource->play();
    }
}

// Must be given the same fist as beginPunch, or the pressed button stays down.
void menu_char_control2::endPunch(bool right) {
    if (brukoplayer2) {
        if (right)
            brukoplayer2->attackR2PressUp();
        else
            brukoplayer2->attackL2PressUp();
    }
    // The recorded pass is the one running: it goes on to its next wait and ends there.
    stopRoutine(punchRoutine);
    punchRoutine = startRoutine(waitForPunch());
}

Routine menu_char_control2::waitForPunch() {
    co_await waitRealSeconds(random().range(0.1f, 0.2f));
    // The opening right punch hangs on leftUp and the opening left on rightUp; once both are set,
    // passes go straight to the random choice.
    if (!leftUp) {
        beginPunch(true);
        co_await waitRealSeconds(attacktime);
        endPunch(true);
        leftUp = true;
    }
    if (!rightUp) {
        beginPunch(false);
        co_await waitRealSeconds(attacktime);
        endPunch(false);
        rightUp = true;
    }
    bool right = random().range(1, 3) == 1;
    beginPunch(right);
    co_await waitRealSeconds(attacktime);
    endPunch(right);
}

}  // namespace rs
