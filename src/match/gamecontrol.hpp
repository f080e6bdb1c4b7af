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
    // ---- Pause and in-game settings (gamecontrolPause.cpp) ------------------------------
    // The scene links and state below, down to isGamePaused, belong to the whole controller;
    // where it already declares one, keep a single declaration.
    class settingsPanel* settingspanel = nullptr;
    class GameObject* pausebuttonGame = nullptr;
    GameObject* pausePanel = nullptr;
    GameObject* settingsPanel = nullptr;
    GameObject* healthPanel = nullptr;
    GameObject* buttonPanel = nullptr;
    bool isWebGL = false;
    bool menubool = false;
    class AudioSource* music = nullptr;
    float musicVolume = 0;
    float charactersMass = 0;
    bool ispause = false;
    bool startBool = false;
    class BrukoController* brukoPlayer1 = nullptr;
    BrukoController* brukoPlayer2 = nullptr;
    class botController* bot = nullptr;
    class botControl* botcontroller = nullptr;
    // True while a fight is paused; cleared by a controller's start, by continueFight and by
    // the main menu.
    static bool isGamePaused;

    void pauseFight();
    void continueFight();
    void openSettingsPanel();
    void closeSettingsPanel();
    void setMusic();
    void setTime();
    void setMass();
    // The Escape key, first in the controller's per-frame work: a live fight pauses 0.1 s
    // after the press, a real pause resumes at once, anything else ignores it.
    void escapeKey();
    // Per-frame work of this part alone (the Escape key); the full controller calls
    // escapeKey() from its own update instead.
    void update() override;

private:
    Routine waitForPause();
    Routine waitForEsc1();
    Routine waitForEsc2();
    Routine settingsCor();
    RoutineHandle setCor;
    RoutineHandle pauseCor;
    // Whether the fighters were released when the pause began: a resume gives back only
    // what the pause took away.
    bool pausedLive = false;
    // ---- end of pause and in-game settings ----------------------------------------------
};

}  // namespace rs
