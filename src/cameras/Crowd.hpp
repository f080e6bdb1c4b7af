#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

namespace rs {

class MatchController;
class Renderer;
class Transform;

// The spectators round the ring: a few shared shapes drawn many times (one body, head and
// two arms a figure). They sit and sway; a landed hit brings a wave of cheering (a hop
// with both arms up) for cheerSeconds; once a round is decided they stand and keep
// cheering. Hits are read from the match's health each frame, so nothing in the hit path
// knows the crowd exists. Game time: a pause freezes them. Each figure's phase and pace
// come from its index, never from the game's random stream, so a crowd changes no fight.
// Nothing in the game reads the figures' poses: they are set only on frames that are drawn
// (a headless run keeps the crowd's state but poses no one), each from the clock alone.
class Crowd : public Component {
public:
    struct Figure {
        Transform* root = nullptr;
        Transform* leftArm = nullptr;
        Transform* rightArm = nullptr;
        Vector3 seat;  // root position while seated
        Quaternion facing;
        // The rise above the seat and the arms' angle last set: a calm figure only sways,
        // and setting the same pose again costs each of its parts a transform update.
        float posedRise = -1, posedArm = -1;
    };
    const MatchController* match = nullptr;
    std::vector<Figure> figures;
    float cheerSeconds = 1.2f;
    // How far a standing figure rises above its seat, and a cheer's hop.
    float standRise = 0.55f, hop = 0.35f;

    // Seconds of cheering left (0: seated calm) and whether the crowd stands.
    float cheering() const { return cheer_; }
    bool standing() const { return standing_; }

    void start() override;
    void update() override;

private:
    void pose(Figure& f, uint32_t index, float clock, float lift, float armsUp);

    float cheer_ = 0;
    bool standing_ = false;
    float lastHealth_[2] = {0, 0};
    float clock_ = 0;
    const Renderer* renderer_ = nullptr;
};

}  // namespace rs
