#pragma once
#include <array>
#include <cstdint>

#include "platform/core/Component.hpp"

namespace rs {

class PlayerFighter;
class GameObject;
class BotFighter;

// The fight-button router: every press and release of an on-screen fight button calls one
// of these operations, which forwards it to the fighter's press handler of the same name.
// Operations ending in 1 go to redFighter, those ending in 2 to bluePlayer, in both
// modes. In the two-player mode each player sees one punch button at a time: a release
// swaps it for the other one. Each frame it keeps the banner advert hidden.
class FightButtons : public Component {
public:
    // Never null: the fight scene's builder sets it and checks it (the match controller sets
    // it again at the start of a fight).
    PlayerFighter* redFighter = nullptr;
    // Set by the match controller in the two-player mode; otherwise the scene's value, null
    // in the one-player scene, where the Blue buttons then do nothing.
    PlayerFighter* bluePlayer = nullptr;
    // Punch buttons of both players (shown and hidden by the swap); never null, the fight
    // scene's builder makes both players' sets in either scene and checks them.
    GameObject* l1attack = nullptr;
    GameObject* r1attack = nullptr;
    GameObject* l2attack = nullptr;
    GameObject* r2attack = nullptr;
    // Set by the match controller in the one-player mode; the router never reads it.
    BotFighter* bot = nullptr;
    // Mode read at start: 1 = one player, 2 = two players (anything else stored reads as 1).
    int32_t playMode = 1;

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

    // Scene wiring --------------------------------------------------------------------
    using Operation = void (FightButtons::*)();
    // One on-screen fight button: the stable name of its object (scripts, autoplay and
    // tests press it by that name through the event system) and what press and release call.
    struct FightButton {
        const char* name;
        Operation down;
        Operation up;
    };
    // The eight buttons: punch left, punch right, step left, step right of each player.
    static const std::array<FightButton, 8>& fightButtons();
    // The button of the given name, or null.
    static const FightButton* fightButton(const char* name);
    // Wires a button object (a Button with its graphic): pointer-down through a
    // PressHandler added to it, release through the Button's up event (wherever the pointer
    // came up, so a thumb that slides off still lets go). Each finger counts on its own.
    void bind(GameObject& button, Operation down, Operation up);
    void bind(GameObject& button, const FightButton& which) { bind(button, which.down, which.up); }

    void start() override;
    void update() override;

private:
    void swap(GameObject* hide, GameObject* show);
};

}  // namespace rs
