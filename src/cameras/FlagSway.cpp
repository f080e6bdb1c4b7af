#include "cameras/FlagSway.hpp"

#include <cmath>

#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Random.hpp"

namespace rs {

void FlagSway::start() {
    // [-11, 11): the drawn amplitude is never +11 degrees.
    whatrot = static_cast<float>(random().range(-11, 11));
    m_from = Vector3(0, 0, whatrot);
    m_to = Vector3(0, 0, -whatrot);
    goalFrequency = goalFrequencyReset = random().range(1.05f, 1.75f);
}

void FlagSway::update() {
    if (bluegoal) {
        bluegoal = false;
        goalNotice();
    }
    if (redgoal) {
        redgoal = false;
        goalNotice();
    }
    from = Quaternion::euler(m_from);
    to = Quaternion::euler(m_to);
    double t = time().realtimeSinceStartup;
    lerp = static_cast<float>((std::sin(t * 3.14159265358979 * m_frequency) + 1) * 0.5);
    transform().setLocalRotation(Quaternion::lerp(from, to, lerp));
}

void FlagSway::mavigol() {
    goalNotice();
}

void FlagSway::kirgol() {
    goalNotice();
}

void FlagSway::goalNotice() {
    goalFrequency += goalFrequency * 0.15f;
    startRoutine(restoreGoalFrequency());
}

Routine FlagSway::restoreGoalFrequency() {
    co_await waitRealSeconds(2.4);
    goalFrequency = goalFrequencyReset;
}

}  // namespace rs
