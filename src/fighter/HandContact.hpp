#pragma once
#include "platform/core/Component.hpp"

namespace rs {

class PlayerFighter;

// Marker on a fist. The hit components recognise fists by their tag ("redHand" /
// "blueHand"); this only records which fighter and which hand the fist belongs to.
class HandContact : public Component {
public:
    PlayerFighter* Bruko_Player = nullptr;
    bool Left = false;
    bool hasJoint = false;
};

}  // namespace rs
