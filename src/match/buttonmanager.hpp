#pragma once
#include <cstdint>

#include "platform/core/Component.hpp"

namespace rs {

class BrukoController;
class GameObject;
class botController;

// The fight-button router: every press and release of an on-screen fight button calls one
// of these operations, which forwards it to the fighter's press handler of the same name.
// Operations ending in 1 go to brukoPlayer1, those ending in 2 to brukoPlayer2, in both
// modes. In the two-player mode each player sees one punch button at a time: a release
// swaps it for the other one. Each frame it keeps the banner advert hidden.
class buttonmanager : public Component {
public:
    // Set by the match controller at the start of a fight.
    BrukoController* brukoPlayer1 = nullptr;
    // Set by the match controller in the two-player mode; otherwise the scene's value.
    BrukoController* brukoPlayer2 = nullptr;
    // Punch buttons of both players (shown and hidden by the swap).
    GameObject* l1attack = nullptr;
    GameObject* r1attack = nullptr;
    GameObject* l2attack = nullptr;
    GameObject* r2attack = nullptr;
    // Set by the match controller in the one-player mode; the router never reads it.
    botController* bot = nullptr;
    // Mode read at start: 1 = one player, 2 = two players (anything else stored reads as 1).
    int32_t whatPlayer = 1;

    void attackL1PressDown();
    void attackL1PressUp();
    void attackR1PressDown();
    void attackR1PressUp();
    void attackL2PressDown();
    void attackL2PressUp();
    void attackR2PressDown();
    void attackR2PressUp();
    void left1PressDown();
    void left1PressUp();
    void right1PressDown();
    void right1PressUp();
    void left2PressDown();
    void left2PressUp();
    void right2PressDown();
    void right2PressUp();

    void start() override;
    void update() override;

private:
    void swap(GameObject* hide, GameObject* show);
};

}  // namespace rs
