#pragma once
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"

namespace rs {

class AudioSource;
class PlayerFighter;
class Transform;

// What the two menu demo drivers share: a move decision every 0.1 s (toward the centre,
// moves overlapping) and punches without end, an opening right then left, then one at
// random every 0.1-0.2 s plus the hold time. All waits are real time, so the game speed
// and a stopped clock do not touch it. Each driver names its own fighter, root, winner
// field and punch sounds; this base reaches them through links().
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

    void start() override;

protected:
    struct Links {
        PlayerFighter* fighter;
        Transform* root;
        int32_t* winner;
        AudioSource* source;
        const std::vector<AudioClipPtr>* sounds;
    };
    // side: 1 drives control set 1 and sounds when Red won last, 2 set 2 and Blue.
    explicit DemoDriver(int side) : side_(side) {}
    virtual Links links() = 0;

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

    int side_;
    RoutineHandle stepRoutine, rightStepRoutine, leftStepRoutine, punchRoutine;
    bool openingLeftThrown = false;
    bool openingRightThrown = false;
};

}  // namespace rs
