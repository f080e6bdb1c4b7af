#pragma once
#include <cstdint>
#include <optional>

#include "fighter/CommandTap.hpp"
#include "match/MatchRecording.hpp"
#include "platform/core/System.hpp"
#include "scenes/PoseHash.hpp"

namespace rs {

class MatchController;

// Plays a recorded match back: from the first fight scene on, each fighter acts on the
// recorded command of its side instead of its own controls, the pauses, Escape presses and
// settings changes come at their recorded frames, and each frame takes its recorded real time
// (frameTime, for the application's clock). Idle until play is called.
//
// Two uses: a replay run (ringside --replay), which plays the whole match and asks the run to
// quit at its end; and WATCH AGAIN on the winner screen, which runs ahead undrawn and silent
// to the match's last round, shows that round with a SKIP button, puts back the settings the
// replay wrote over and returns to the winner scene.
class MatchReplay : public System, public CommandTap {
public:
    explicit MatchReplay(Engine& engine);

    struct Options {
        bool lastRoundOnly = false;  // run ahead to the last round's start before drawing
        bool quitAtEnd = true;       // a replay run; otherwise back to the winner scene
    };
    // Stores what the recording's first round starts from (mode, round 0 and no stars,
    // speed and mass) and plays the recording from the next fight scene that loads.
    void play(MatchRecording recording, Options options);
    // Loads the recording's fight scene too (WATCH AGAIN).
    void playFromHere(MatchRecording recording, Options options);
    // Ends it at once: the settings back, the winner scene loaded.
    void skip();
    bool active() const { return recording_.has_value() && !finished_; }

    // The real time of the next frame while playing.
    std::optional<double> frameTime();

    void pollInput() override;
    void afterSceneLoad() override;
    void afterUpdate() override;

    FighterCommand pass(Side side, const FighterCommand& live) override;

    const PoseHash& poseHash() const { return hash_; }
    uint32_t step() const { return step_; }

private:
    struct SavedSettings {
        int mode, round, redStars, blueStars, winner;
        float speed, mass;
        int botLevel;
    };
    std::optional<MatchRecording> recording_;
    Options options_;
    std::optional<SavedSettings> saved_;
    MatchController* controller_ = nullptr;
    bool started_ = false;
    bool finished_ = false;
    bool runningAhead_ = false;
    bool escapeHeld_ = false;
    uint32_t step_ = 0;
    uint32_t frameTicks_ = 4;
    uint32_t showFrom_ = 0;
    float volumeBefore_ = 1;
    PoseHash hash_;

    void runAhead(bool on);
    void addSkipButton();
    void finish();
};

}  // namespace rs
