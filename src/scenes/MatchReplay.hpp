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
// (frameTime, for the application's clock). The run asks to quit when the recording ends.
class MatchReplay : public System, public CommandTap {
public:
    MatchReplay(Engine& engine, MatchRecording recording);

    // What the store must hold before the first fight scene loads (mode, round and stars of a
    // new match, speed and mass).
    void prepareSettings();
    // The real time of the next frame.
    std::optional<double> frameTime();

    void pollInput() override;
    void afterSceneLoad() override;
    void afterUpdate() override;

    FighterCommand pass(Side side, const FighterCommand& live) override;

    const PoseHash& poseHash() const { return hash_; }
    uint32_t step() const { return step_; }
    bool finished() const { return finished_; }

private:
    MatchRecording recording_;
    MatchController* controller_ = nullptr;
    bool started_ = false;
    bool finished_ = false;
    bool escapeHeld_ = false;
    uint32_t step_ = 0;
    uint32_t frameTicks_ = 4;
    PoseHash hash_;
};

}  // namespace rs
