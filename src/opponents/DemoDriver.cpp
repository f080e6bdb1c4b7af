/*
 * Keeps a demo fighter moving and punching through two self-renewing routine chains launched from
 * start. The step chain compares the root with the markers and launches steps without waiting for
 * them; the punch chain throws a punch, then replaces itself with a new pass. Button calls go
 * through move and fist, which choose the control set by side, so the rest of the logic is the
 * same for Red and Blue.
 */
#include "opponents/DemoDriver.hpp"

#include "fighter/PlayerFighter.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Random.hpp"

namespace rs {

void DemoDriver::start() {
    stepRoutine = startRoutine(decideStep());
    // With no stored winner the default is 1, so Red's punches sound and Blue's need inMenu. The
    // value is read once, so a later change has no effect on this driver.
    lastWinner_ = prefs().getInt(settings_keys::winner, 1);
    punchRoutine = startRoutine(punchLoop());
}

void DemoDriver::move(bool right, bool down) {
    PlayerFighter* f = fighter;
    if (side_ == Side::Red)
        right ? (down ? f->right1PressDown() : f->right1PressUp())
              : (down ? f->left1PressDown() : f->left1PressUp());
    else
        right ? (down ? f->right2PressDown() : f->right2PressUp())
              : (down ? f->left2PressDown() : f->left2PressUp());
}

void DemoDriver::fist(bool right, bool down) {
    PlayerFighter* f = fighter;
    if (side_ == Side::Red)
        right ? (down ? f->attackR1PressDown() : f->attackR1PressUp())
              : (down ? f->attackL1PressDown() : f->attackL1PressUp());
    else
        right ? (down ? f->attackR2PressDown() : f->attackR2PressUp())
              : (down ? f->attackL2PressDown() : f->attackL2PressUp());
}

// A missing marker or root skips the step but not the next pass, so movement begins once they are
// all set.
Routine DemoDriver::decideStep() {
    co_await waitRealSeconds(0.1);
    if (root && centreMarker && leftMarker && rightMarker && fighter) {
        float x = root->position().x;
        // Both tests must hold. With the centre at 0 and the right marker at -1, a root at -2
        // steps right while one at -0.5 stays put.
        if (x < centreMarker->position().x && x < rightMarker->position().x) {
            rightStepTime = random().range(minStepTime, maxStepTime);
            rightStepRoutine = startRoutine(stepRight());
        }
        x = root->position().x;
        if (x > centreMarker->position().x && x > leftMarker->position().x) {
            leftStepTime = random().range(minStepTime, maxStepTime);
            leftStepRoutine = startRoutine(stepLeft());
        }
    }
    stepRoutine = startRoutine(decideStep());
}

Routine DemoDriver::stepRight() {
    move(true, true);
    co_await waitRealSeconds(rightStepTime);
    move(true, false);
}

Routine DemoDriver::stepLeft() {
    move(false, true);
    co_await waitRealSeconds(leftStepTime);
    move(false, false);
}

// The hold goes into punchHold because punchLoop waits on that field right after this call.
void DemoDriver::beginPunch(bool right) {
    punchHold = random().range(minPunchHold, maxPunchHold);
    fist(right, true);
    int32_t ownNumber = side_ == Side::Red ? 1 : 2;
    if ((inMenu || lastWinner_ == ownNumber) && punchSource && !punchSounds.empty()) {
        // The upper bound is left out, so three sounds give an index of 0 to 2; the empty test
        // above keeps the range valid.
        int i = random().range(0, static_cast<int>(punchSounds.size()));
        punchSource->clip = punchSounds[static_cast<size_t>(i)];
        punchSource->play();
    }
}

void DemoDriver::endPunch(bool right) {
    fist(right, false);
    // The recorded pass is the one running: it goes on to its next wait and ends there.
    stopRoutine(punchRoutine);
    punchRoutine = startRoutine(punchLoop());
}

Routine DemoDriver::punchLoop() {
    co_await waitRealSeconds(random().range(0.1f, 0.2f));
    if (!openingRightThrown) {
        beginPunch(true);
        co_await waitRealSeconds(punchHold);
        endPunch(true);
        // Set after endPunch has started the next pass, yet in time: that pass waits at least 0.1
        // s before it reads the flag.
        openingRightThrown = true;
    }
    if (!openingLeftThrown) {
        beginPunch(false);
        co_await waitRealSeconds(punchHold);
        endPunch(false);
        openingLeftThrown = true;
    }
    bool right = random().range(1, 3) == 1;
    beginPunch(right);
    co_await waitRealSeconds(punchHold);
    endPunch(right);
}

}  // namespace rs
