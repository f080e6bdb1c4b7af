#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Quaternion.hpp"

namespace rs {

class BodyJoint;

// Part of the fighter prefab: raises the guard gently when a fighter appears.
//
// The arm joints are built from the rest pose the prefab places the arms in, and their
// first targets are the guard. The arm drives have no damper, so left alone they would
// reach the guard within one physics step and throw the forearms at tens of metres a
// second. The fighter reads its guard targets from the joints when it is created; in start
// this component sets those joints back to the rest pose and eases each target to the
// guard over raiseTime seconds of game time. A joint whose target someone else changes in
// the meantime (a punch) is left to them. Once done the component disables itself.
class RigSettle : public Component {
public:
    std::vector<BodyJoint*> joints;
    float raiseTime = 1.0f;

    void start() override;
    void update() override;

private:
    struct Held {
        BodyJoint* joint;
        Quaternion guard, last;
    };
    std::vector<Held> held_;
    float elapsed_ = 0;
};

}  // namespace rs
