#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "combat/HitReceiver.hpp"
#include "fighter/MatchLink.hpp"
#include "fighter/Side.hpp"
#include "match/MatchHooks.hpp"
#include "match/SideRecord.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace rs {

class AnimationPlayer;
class AudioSource;
class PlayerFighter;
class Camera;
class FighterBody;
class GameObject;
class Image;
class ParticleEmitter;
class Slider;
class Text;
class Transform;
class BotDriver;
class BotFighter;
class FightButtons;
class FightCamera;
class SettingsPanel;
class GameSpeed;

// The match controller of a fight scene (also present in the menu and loading scenes with
// inMainMenu set, since fighters read its mode). It reads the mode, wires the fighters to the
// fight buttons and the fight camera, plays the countdown, releases the fighters at 2 s,
// keeps the energy bars, zooms the camera, decides the round and carries round and stars
// to the next load of the scene through the settings store.
//
// Hand-over rules: a fighter only ever raises its exhaustion flag, the controller only
// ever clears it after its energy-bar recovery; botInReach has the controller as its one
// writer. Every round is a fresh scene load, so all fields start at their defaults.
// All waits and scheduled operations count game time; the per-frame work counts frames.
class MatchController : public Component, public HitReceiver, public MatchLink {
public:
    // Shared match state ---------------------------------------------------------------
    // Game mode: 1 = one player against the bot, 2 = two players. Only fight scenes read
    // the stored mode (anything else stored reads as 1); elsewhere it stays 1.
    int32_t playMode = 1;
    // Each side's health, stars, exhaustion and HUD. Energy bars' top must be 99 (the
    // recovery ends at exactly 99).
    PerSide<SideRecord> sides;
    // The bot keeps an exhaustion flag and an energy bar of its own: the Blue record's are
    // the second player's, and the Red fighter's second control set raises that one too.
    bool botExhausted = false;
    Slider* botEnergyBar = nullptr;
    // The bot is in reach of the Red fighter (the bot driver punches only while set).
    bool botInReach = false;

    // Controller fields (scene set-up unless noted) --------------------------------------
    // A fight scene's builder checks roundText, fightCamera, fightButtons, each side's
    // healthBar and the pause interface (pausebuttonGame, pausePanel, settingsPanelObject,
    // settingsControl, healthPanel, music): never null in a fight or the pause scene. The
    // rest may stay empty where a scene shows less.
    Text* roundText = nullptr;
    GameObject* CountPanel = nullptr;
    AudioSource* winnerSource = nullptr;
    GameObject* finishObject = nullptr;
    // Body objects, found by name ("Bruko_BodyP1", "Bruko_BodyP2", "Bruko_BodyBot").
    GameObject* player1Body = nullptr;
    GameObject* player2Body = nullptr;
    GameObject* botBody = nullptr;
    // Hides buttonPanel at the release, at the decision, and on pause and resume.
    bool hideButtonsWhenIdle = false;
    GameObject* ringCollider = nullptr;
    bool inMainMenu = false;
    // The Blue side is the bot (selects which Blue energy bar is served).
    bool blueIsBot = false;
    bool singlePlayer = false;
    AudioSource* music = nullptr;
    FighterFollower* fightCamera = nullptr;
    GameObject* redTwoPlayerButtons = nullptr;
    GameObject* blueTwoPlayerButtons = nullptr;
    GameObject* onePlayerButtons = nullptr;
    rs::FightButtons* fightButtons = nullptr;
    GameObject* pausebuttonGame = nullptr;
    SettingsForm* settingsControl = nullptr;
    // The current round is decided.
    bool roundDecided = false;
    Text* winText = nullptr;
    GameObject* healthPanel = nullptr;
    GameObject* buttonPanel = nullptr;
    GameObject* pausePanel = nullptr;
    GameObject* settingsPanelObject = nullptr;
    // The fight is running.
    bool fighting = false;
    // A fight scene's builder checks redFighter and the Blue fighter of its scene; the other
    // Blue one is absent, and the stored mode may name it, hence the guards on bluePlayer and
    // bot. The guards on redFighter are left for the match tests' controller, which runs
    // without fighters.
    PlayerFighter* redFighter = nullptr;
    PlayerFighter* bluePlayer = nullptr;
    BotFighter* bot = nullptr;
    float musicVolume = 0;
    float gameSpeed = 0;
    float charactersMass = 0;
    // Request, handled in the next frame's work, to end the ragdoll state of all fighters.
    bool setRagdoll = false;
    OpponentDriver* botDriver = nullptr;
    bool pauseRequested = false;
    // One of these is shown at a time during the fight; at least one is needed.
    std::vector<GameObject*> texts;
    GameObject* tvScreen = nullptr;
    GameObject* tvCameraObject = nullptr;
    GameObject* redSpot = nullptr;
    GameObject* blueSpot = nullptr;
    // Its field of view zooms with the fighters' distance.
    Camera* mainCam = nullptr;
    GameObject* threeText = nullptr;
    GameObject* twoText = nullptr;
    GameObject* oneText = nullptr;
    GameObject* fightText = nullptr;
    AudioClipPtr threeSound, twoSound, oneSound, fightSound;
    AudioSource* countdownSource = nullptr;
    // The countdown's last word said (the event log reads it).
    enum class CountdownWord : uint8_t { None, Three, Two, One, Fight };
    CountdownWord countdownWord = CountdownWord::None;
    // The fighters are released at 2 s of game time on "fight"; three, two and one come
    // on the beats before it. The big "fight" stays up for a moment only.
    static constexpr double kReleaseTime = 2.0;
    static constexpr double kCountdownBeat = kReleaseTime / 3;
    static constexpr double kFightTextTime = 0.6;

    // Hit-stop: how long (real seconds) and how slow a hold is, before the reduced-flashing
    // switch tones it down.
    struct HitStopHold {
        float seconds;
        float timeScale;  // of the game speed
    };
    static constexpr HitStopHold kHeadHitStop{0.07f, 0.2f};
    static constexpr HitStopHold kKnockOutStop{0.35f, 0.15f};

    // True while a fight is paused; cleared by a controller's start, by continueFight and by
    // the main menu.
    static bool fightPaused;

    // Public operations ---------------------------------------------------------------
    // Finds the body objects of the mode by name.
    void findBodyObjects();
    // Reload the fight scene ("3_singlePlayer" / "2_twoPlayer") with the stored state.
    void restartGame();
    void restartTwoPlayerGame();
    // Match end: clear round and stars, go to "WinnerScene" ("Whowin" says who won).
    void blueWinsMatch();
    void redWinsMatch();
    // Next round: store round + 1, then reload the scene of the mode.
    void nextTwoPlayerRound();
    void nextOnePlayerRound();

    // The one entry of the hit path: the hit's health comes off the struck side, and the
    // round decision follows. A Red head down finishes Red's round at once; a Blue one costs
    // one ordinary hit.
    void applyHit(const Hit& hit) override;
    float healthOf(Side side) const override { return sides[side].health; }

    // What the fighters ask of the match.
    int mode() const override { return playMode; }
    void raiseExhaustion(EnergyBar bar) override;
    // Takes health from a side and decides the round.
    void takeHealth(Side side, float amount);
    // What a Red head down costs: more than a full bar.
    static constexpr float kRedHeadDownDamage = 1000;

    // The in-reach rule with its hysteresis: in reach below 4, out of reach above 5,
    // unchanged in between (both ends included).
    void updateReach(float bodyDistance);

    // Pause and in-game settings (gamecontrolPause.cpp).
    void pauseFight();
    void continueFight();
    void openSettingsPanel();
    void closeSettingsPanel();
    void setMusic();
    void setTime();
    void setMass();
    // The Escape key, first in the per-frame work: a live fight pauses 0.1 s after the
    // press, a real pause resumes at once, anything else ignores it.
    void escapeKey();

    // What a recorder hears of pausing: a pause or resume asked for directly (the pause and
    // resume buttons, a pad, the window losing focus) and each Escape press, which the
    // controller turns into a pause or a resume of its own (so a replay presses Escape
    // again rather than repeating what it led to).
    enum class PauseRequest : uint8_t { Pause, Resume, Escape };
    std::function<void(PauseRequest)> onPauseRequest;
    // Asked first, when set: false holds the request back (an online match carries it to
    // both ends and makes it there at the same frame); the controller then does nothing.
    std::function<bool(PauseRequest)> pauseGate;
    // An Escape press made elsewhere (the other end of an online match): the next frame's
    // Escape handling takes it as a press of the key, past the gate.
    bool escapeGiven = false;

    // Round number of this load (read from the store at start).
    int32_t round() const { return roundNumber; }
    // A side has reached five stars in this load.
    bool matchWon() const { return matchOver; }

    void start() override;
    void update() override;
    // A hold cut short by the scene's end gives the game speed back.
    void onDestroy() override;

private:
    // Marks the pause and resume that an Escape press brings about.
    struct ByEscape {
        explicit ByEscape(MatchController& owner) : controller(owner) { owner.byEscape = true; }
        ~ByEscape() { controller.byEscape = false; }
        MatchController& controller;
    };
    bool byEscape = false;
    int32_t roundNumber = 1;
    bool matchOver = false;
    float fixedDeltaTime = 0;
    // The settings routine last started by continueFight.
    RoutineHandle settingsRoutine;
    RoutineHandle pauseRoutine;
    // A pause's freeze is on its way (the 0.1 s after pauseFight).
    bool freezePending = false;
    // The running hit-stop (MatchControllerHitStop.cpp).
    float hitStopLeft = 0;
    float hitStopScale = 1;
    void startHitStop(const HitStopHold& hold);
    void holdHitStop();
    void slowTime();
    // Whether the fighters were released when the pause began: a resume gives back only
    // what the pause took away.
    bool pausedLive = false;

    Routine startSequence();
    Routine waitForStart();
    Routine textsRoutine();
    Routine waitForPause();
    Routine waitForEsc1();
    Routine waitForEsc2();
    Routine applySettings();
    void setScores();
    void checkScore();
    void decideRound(Side loser);
    FighterBody* fighterOf(Side side) const;
    void wireMode();
    void zoomTo(float target);
    void zoomBands(float d, float nearTarget, float midTarget);
    void energyBars();
    void redEnergy();
    void blueEnergy();
    void botEnergy();
    void scheduleNext();
    void endMatch();
};

}  // namespace rs
