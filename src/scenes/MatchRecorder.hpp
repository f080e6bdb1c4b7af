#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "fighter/CommandTap.hpp"
#include "match/MatchController.hpp"
#include "match/MatchRecording.hpp"
#include "match/RecordingShelf.hpp"
#include "platform/core/System.hpp"
#include "scenes/PoseHash.hpp"

namespace rs {

class MatchController;

// The build this binary is, as recordings name it.
std::string buildId();

// Whether a scene is one of the two fight scenes (each round loads one afresh).
bool isFightScene(const std::string& name);

// Hands every fighter of a fight scene's controller the tap its commands pass through.
void tapFighters(MatchController& controller, CommandTap* tap);

// Records every match played: from the first fight scene of a match that starts at round 0
// with no stars to the winner scene (or to whatever scene a player leaves the match for),
// each frame's command of both sides, the rounds, the pauses, the Escape presses, settings
// changed in the pause panel and frame times; then saves it to the shelf.
//
// So that a replay can repeat it, the start of a recording draws a fresh seed from the
// game's random numbers, seeds them with it (the seed goes into the recording) and restarts
// the physics clock.
class MatchRecorder : public System, public CommandTap {
public:
    MatchRecorder(Engine& engine, RecordingShelf shelf);

    void afterSceneLoad() override;
    void afterUpdate() override;
    void applicationQuit() override;

    FighterCommand pass(Side side, const FighterCommand& live) override;

    // The running hash of the recorded frames' poses (the run's state_hash).
    const PoseHash& poseHash() const { return hash_; }
    uint64_t framesHashed() const { return framesHashed_; }
    bool recording() const { return recording_.has_value(); }
    // Where the last match went (empty before the first is saved), and the match itself.
    const std::string& lastSaved() const { return lastSaved_; }
    const std::optional<MatchRecording>& lastMatch() const { return lastMatch_; }

private:
    RecordingShelf shelf_;
    std::optional<MatchRecording> recording_;
    std::optional<MatchRecording> lastMatch_;
    MatchController* controller_ = nullptr;
    PerSide<FighterCommand> frameCommands_;
    uint32_t frameTicks_ = 4;
    float speed_ = 1, mass_ = 3;
    PoseHash hash_;
    uint64_t framesHashed_ = 0;
    std::string lastSaved_;

    void start();
    void pauseRequested(MatchController::PauseRequest request);
    void noteSettings();
    void finish();
};

}  // namespace rs
