#pragma once
#include <cstdint>

#include "platform/core/Component.hpp"

namespace rs {

// The match controller of a fight scene (also present in the menu and loading scenes,
// since fighters read its mode). This holds the state shared with the fighters, the bot
// driver and the fight camera; the countdown, energy bars and round decision build on it.
//
// Hand-over rules: a fighter only ever raises its exhaustion flag, the controller only
// ever clears it after its energy-bar recovery; botyakin has the controller as its one
// writer. Every round is a fresh scene load, so all of these start at their defaults.
class gamecontrol : public Component {
public:
    // Game mode: 1 = one player against the bot, 2 = two players. Only fight scenes read
    // the stored mode; elsewhere it stays 1.
    int32_t whatPlayer = 1;
    // Exhaustion flags of the Red fighter, the Blue player's fighter and the bot.
    bool sliderbool1 = false;
    bool sliderbool2 = false;
    bool sliderboolBot = false;
    // The bot is in reach of the Red fighter (the bot driver punches only while set).
    bool botyakin = false;
    // Who has won this round (at most one, at most once per round).
    bool isp1win = false;
    bool isp2win = false;

    // The in-reach rule with its hysteresis: in reach below 4, out of reach above 5,
    // unchanged in between (both ends included).
    void updateReach(float bodyDistance);
};

}  // namespace rs
