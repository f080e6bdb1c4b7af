#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

namespace rs {

// A ring-side flag that swings to and fro about its own Z axis, on real time: it goes on
// during a pause and at any game speed. All flags share the clock and the frequency, so
// they swing in phase, each with its own whole-degree amplitude drawn at start.
class FlagSway : public Component {
public:
    // Euler angles of the two ends of the swing (set at start from the amplitude).
    Vector3 swingFrom;
    Vector3 swingTo;
    // Full swings per 2 s.
    float frequency = 1;

    // A livelier pace kept for goal notices. The swing does not use it.
    float goalFrequency = 0;
    bool blueGoal = false;
    bool redGoal = false;
    void noticeBlueGoal();
    void noticeRedGoal();

    void start() override;
    void update() override;

private:
    void goalNotice();
    Routine restoreGoalFrequency();

    float amplitude = 0;
    float restingGoalFrequency = 0;
    Quaternion fromRotation;
    Quaternion toRotation;
    float swingPhase = 0;
    // The ends the two rotations were made from.
    Vector3 madeFrom_, madeTo_;
    bool turnsMade_ = false;
};

}  // namespace rs
