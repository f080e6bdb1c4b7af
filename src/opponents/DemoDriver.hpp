#pragma once
#include <cstdint>
#include <vector>

#include "fighter/Side.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"

namespace rs {

class AudioSource;
class PlayerFighter;
class Transform;

// Drives one demo fighter behind the main menu through its side's control set (Red set 1,
// Blue set 2): a move decision every 0.1 s (toward the centre, moves overlapping) and
// punches without end, an opening right then left, then one at random every 0.1-0.2 s plus
// the hold time. All waits are real time, so the game speed and a stopped clock do not
// touch it. Its punches sound when inMenu is set or its side won the last match ("Whowin").
class DemoDriver : public Component {
public:
    float minStepTime = 0, maxStepTime = 0;
    float rightStepTime = 0, leftStepTime = 0;
    float punchHold = 0;
    float minPunchHold = 0, maxPunchHold = 0;
    Transform* centreMarker = nullptr;
    Transform* leftMarker = nullptr;
    Transform* rightMarker = nullptr;
    bool inMenu = false;
    PlayerFighter* fighter = nullptr;  // never null: the demo builder sets it
    Transform* root = nullptr;
    AudioSource* punchSource = nullptr;
    std::vector<AudioClipPtr> punchSounds;

    explicit DemoDriver(Side side) : side_(side) {}
    Side side() const { return side_; }
    // The stored winner read at start: 1 Red, 2 Blue.
    int32_t lastWinner() const { return lastWinner_; }

    void start() override;

private:
    Routine decideStep();
    Routine stepRight();
    Routine stepLeft();
    Routine punchLoop();
    // The two halves of a punch around its hold: draw the hold, press, sound; then release
    // and hand over to the next pass (stopping the one that threw it).
    void beginPunch(bool right);
    void endPunch(bool right);
    void move(bool right, bool down);
    void fist(bool right, bool down);

    Side side_;
    int32_t lastWinner_ = 0;
    RoutineHandle stepRoutine, rightStepRoutine, leftStepRoutine, punchRoutine;
    bool openingLeftThrown = false;
    bool openingRightThrown = false;
};

}  // namespace rs
