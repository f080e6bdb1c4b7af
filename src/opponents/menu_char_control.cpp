/*
 * Moves and punches with one fighter through the set 1 buttons, using two routine chains that
 * renew themselves. waitForForce decides on steps and starts them as separate routines;
 * waitForPunch pairs beginPunch and endPunch around a timed hold. The two chains share only the
 * fighter and never wait for each other.
 */
#include "opponents/menu_char_control.hpp"

#include "fighter/BrukoController.hpp"
#include "frontend/settingsKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Random.hpp"

namespace rs {

void menu_char_control::start() {
    forceRoutine = startRoutine(waitForForce());
    // A missing entry counts as 1, which lets the punches sound even with inmenu off.
    whatplaerwin = prefs().getInt(settings_keys::winner, 1);
    punchRoutine = startRoutine(waitForPunch());
}

// The next pass is queued whether or not a step began, so unset pointers only delay movement.
Routine menu_char_control::waitForForce() {
    co_await waitRealSeconds(0.1);
    if (root1 && centerpoint && leftpoint && rightpoint && brukoplayer1) {
        float x = root1->position().x;
        if (x < centerpoint->position().x && x < rightpoint->position().x) {
            rightTime = random().range(minTime, maxTime);
            rightRoutine = startRoutine(waitforRight());
        }
        x = root1->position().x;
        if (x > centerpoint->position().x && x > leftpoint->position().x) {
            leftTime = random().range(minTime, maxTime);
            leftRoutine = startRoutine(waitforLeft());
        }
    }
    forceRoutine = startRoutine(waitForForce());
}

// The fighter isn't tested here because waitForForce starts a step only after checking it.
Routine menu_char_control::waitforRight() {
    brukoplayer1->right1PressDown();
    co_await waitRealSeconds(rightTime);
    brukoplayer1->right1PressUp();
}

Routine menu_char_control::waitforLeft() {
    brukoplayer1->left1PressDown();
    co_await waitRealSeconds(leftTime);
    brukoplayer1->left1PressUp();
}

// Draws the hold even without a fighter, since waitForPunch waits on attacktime either way.
void menu_char_control::beginPunch(bool right) {
    attacktime = random().range(attackMin, attackMax);
    if (brukoplayer1) {
        if (right)
            brukoplayer1->attackR1PressDown();
        else
            brukoplayer1->attackL1PressDown();
    }
    if ((inmenu || whatplaerwin == 1) && punchSource && !punchSounds.empty()) {
        int i = random().range(0, static_cast<int>(punchSounds.size()));
        punchSource->clip = punchSounds[static_cast<size_t>(i)];
        punchSource->play();
    }
}

void menu_char_control::endPunch(bool right) {
    if (brukoplayer1) {
        if (right)
            brukoplayer1->attackR1PressUp();
        else
            brukoplayer1->attackL1PressUp();
    }
    // The recorded pass is the one running: it goes on to its next wait and ends there.
    stopRoutine(punchRoutine);
    punchRoutine = startRoutine(waitForPunch());
}

Routine menu_char_control::waitForPunch() {
    co_await waitRealSeconds(random().range(0.1f, 0.2f));
    // leftUp guards the opening right punch and rightUp the left one. Each is set just after
    // endPunch, before the new pass finishes its first wait of at least 0.1 s and tests it.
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
    // The range yields 1 or 2, so each fist comes up about half the time.
    bool right = random().range(1, 3) == 1;
    beginPunch(right);
    co_await waitRealSeconds(attacktime);
    endPunch(right);
}

}  // namespace rs
