#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"

namespace rs {

class AudioSource;
class BrukoController;
class Transform;

// Drives the Red demo fighter behind the main menu through control set 1: a move decision
// every 0.1 s (toward the centre, moves overlapping) and punches without end, an opening
// right then left, then one at random every 0.1-0.2 s plus the hold time. All waits are
// real time, so the game speed and a stopped clock do not touch it. Its punches sound when
// inmenu is set or the Red side won the last match ("Whowin").
class menu_char_control : public Component {
public:
    float minTime = 0, maxTime = 0;
    float rightTime = 0, leftTime = 0;
    float attacktime = 0;
    float attackMin = 0, attackMax = 0;
    BrukoController* brukoplayer1 = nullptr;
    Transform* root1 = nullptr;
    Transform* centerpoint = nullptr;
    Transform* leftpoint = nullptr;
    Transform* rightpoint = nullptr;

private:
    RoutineHandle forceRoutine, rightRoutine, leftRoutine, punchRoutine;

public:
    int32_t whatplaerwin = 0;
    bool inmenu = false;
    AudioSource* punchSource = nullptr;
    std::vector<AudioClipPtr> punchSounds;

    void start() override;

private:
    Routine waitForForce();
    Routine waitforRight();
    Routine waitforLeft();
    Routine waitForPunch();
    // The two halves of a punch around its hold: draw the hold, press, sound; then release
    // and hand over to the next pass (stopping the one that threw it).
    void beginPunch(bool right);
    void endPunch(bool right);

    bool rightUp = false;
    bool leftUp = false;
};

}  // namespace rs
