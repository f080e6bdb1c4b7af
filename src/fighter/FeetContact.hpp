#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Quaternion.hpp"

namespace rs {

class PlayerFighter;
class GameObject;

// Keeps a foot flat: the world rotation it had at start is put back every frame, while
// its position stays free to the physics.
class FeetContact : public Component {
public:
    Quaternion resetRot;
    PlayerFighter* Bruko_Player = nullptr;
    GameObject* ppofparticle = nullptr;

    void start() override;
    void update() override;
};

}  // namespace rs
