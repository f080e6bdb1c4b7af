#include "cameras/FlagSway.hpp"

#include <cmath>

#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Random.hpp"
#include "platform/render/Renderer.hpp"

namespace rs {

void FlagSway::start() {
    // [-11, 11): the drawn amplitude is never +11 degrees.
    amplitude = static_cast<float>(random().range(-11, 11));
    swingFrom = Vector3(0, 0, amplitude);
    swingTo = Vector3(0, 0, -amplitude);
    goalFrequency = restingGoalFrequency = random().range(1.05f, 1.75f);
}

void FlagSway::update() {
    if (blueGoal) {
        blueGoal = false;
        goalNotice();
    }
    if (redGoal) {
        redGoal = false;
        goalNotice();
    }
    // The ends change only when set anew: twelve sines and cosines a flag a frame otherwise.
    if (!turnsMade_ || !(swingFrom == madeFrom_) || !(swingTo == madeTo_)) {
        fromRotation = Quaternion::euler(swingFrom);
        toRotation = Quaternion::euler(swingTo);
        madeFrom_ = swingFrom;
        madeTo_ = swingTo;
        turnsMade_ = true;
    }
    // The pose depends on the real clock and the ends only: with no frame drawn, nobody sees
    // or reads it.
    if (nothingIsDrawn(engine())) return;
    double t = time().realtimeSinceStartup;
    swingPhase = static_cast<float>((std::sin(t * 3.14159265358979 * frequency) + 1) * 0.5);
    transform().setLocalRotation(Quaternion::lerp(fromRotation, toRotation, swingPhase));
}

void FlagSway::noticeBlueGoal() {
    goalNotice();
}

void FlagSway::noticeRedGoal() {
    goalNotice();
}

void FlagSway::goalNotice() {
    goalFrequency += goalFrequency * 0.15f;
    startRoutine(restoreGoalFrequency());
}

Routine FlagSway::restoreGoalFrequency() {
    co_await waitRealSeconds(2.4);
    goalFrequency = restingGoalFrequency;
}

}  // namespace rs
