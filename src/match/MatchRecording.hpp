#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fighter/FighterCommand.hpp"
#include "fighter/Side.hpp"

namespace rs {

// What a match was played with, besides the commands: enough to set the same match up again.
struct RecordingHeader {
    enum class Mode : uint8_t { OnePlayer = 1, TwoPlayers = 2 };
    enum class BotLevel : uint8_t { Easy = 0, Normal = 1, Hard = 2 };

    // Printable ASCII, at most kMaxLabelLength characters each (see validLabel).
    std::string buildId;
    std::string platform;
    uint64_t seed = 0;
    Mode mode = Mode::OnePlayer;
    BotLevel botLevel = BotLevel::Normal;
    // The settings that shape play at the first step; finite and above 0 (see validSetting).
    float gameSpeed = 1;
    float characterMass = 3;

    static constexpr size_t kMaxLabelLength = 64;
    static bool validLabel(std::string_view s);
    static bool validSetting(float v);
    // Every field in its range: the only headers a recording file holds.
    bool valid() const;

    bool operator==(const RecordingHeader&) const = default;
};

// An event of the match at a step index: it happened before the commands of that step were
// applied. A mark at stepCount() happened after the last step.
struct RecordingMark {
    enum class Kind : uint8_t {
        Pause = 1,
        Resume = 2,
        RoundStart = 3,     // round: the round number, higher than any round before it
        GameSpeed = 4,      // value: the game speed from this step on (the pause panel's setting)
        CharacterMass = 5,  // value: the character mass from this step on
        EscapeKey = 6,      // the Escape key went down (the match turns it into a pause or resume)
        FrameTime = 7,      // value: the real time of each frame from this step on, in 1/240 s
    };
    uint32_t step = 0;
    Kind kind = Kind::Pause;
    uint32_t round = 0;  // RoundStart only; 0 otherwise
    float value = 0;     // GameSpeed, CharacterMass and FrameTime only; 0 otherwise

    bool operator==(const RecordingMark&) const = default;
};

// One side's command held from firstStep() until the next run's first step. Packed in four
// bytes, the step above the command's six bits, so a long match stays small in memory too.
class CommandRun {
public:
    static constexpr uint32_t kMaxFirstStep = (1u << 26) - 1;

    constexpr CommandRun(uint32_t firstStep, FighterCommand command)
        : packed_(firstStep << 6 | command.bits()) {}
    constexpr uint32_t firstStep() const { return packed_ >> 6; }
    constexpr FighterCommand command() const {
        return FighterCommand::fromBits(static_cast<uint8_t>(packed_ & FighterCommand::kValidBits));
    }
    friend constexpr bool operator==(const CommandRun&, const CommandRun&) = default;

private:
    uint32_t packed_;
};

// A match as its commands: both sides' command for every fixed step, run-length encoded (a
// run per change of held controls, so a 20-minute match takes tens of kilobytes), and the
// marks of pauses, resumes, round starts and settings changes at their steps.
//
// Recording appends one step at a time, both sides together; a recording that reaches
// kMaxSteps or kMaxMarks refuses more (append and the marks return false) and stays valid.
// Playback reads commandAt in step order in O(1) each; reading out of order costs a binary
// search. Main thread only: commandAt moves a cursor kept inside.
class MatchRecording {
public:
    // About 5.8 hours at 50 steps per second.
    static constexpr uint32_t kMaxSteps = 1u << 20;
    static constexpr uint32_t kMaxMarks = 1u << 16;
    static constexpr uint32_t kMaxRound = 1000;
    static_assert(kMaxSteps <= CommandRun::kMaxFirstStep);

    MatchRecording() = default;
    explicit MatchRecording(RecordingHeader header) : header_(std::move(header)) {}

    const RecordingHeader& header() const { return header_; }
    uint32_t stepCount() const { return steps_; }

    // Records one fixed step (or `repeat` equal steps) of both sides' commands. False, and
    // nothing recorded, when it would pass kMaxSteps.
    bool append(FighterCommand red, FighterCommand blue, uint32_t repeat = 1);

    // Marks at the current step (stepCount()). False, and nothing marked, when the mark is
    // not valid (see canMark) or the marks are full.
    bool markPause();
    bool markResume();
    bool markRoundStart(uint32_t round);
    bool markGameSpeed(float speed);
    bool markCharacterMass(float mass);
    bool markEscapeKey();
    // ticks: whole 1/240 s, from 1 to kMaxFrameTicks.
    bool markFrameTime(uint32_t ticks);
    static constexpr uint32_t kMaxFrameTicks = 240;
    // The general form: the mark's step must be stepCount().
    bool addMark(const RecordingMark& mark);
    // Whether mark is well formed for its kind and could follow the marks so far at its step.
    bool canMark(const RecordingMark& mark) const;

    // The command of side at step (< stepCount()); no command for a step past the end.
    FighterCommand commandAt(Side side, uint32_t step) const;
    const std::vector<CommandRun>& runs(Side side) const;
    const std::vector<RecordingMark>& marks() const { return marks_; }
    // The marks at one step, in the order they were made.
    std::span<const RecordingMark> marksAt(uint32_t step) const;
    // The step where the last round started (0 when no round start is marked): where a
    // replay of the last round begins.
    uint32_t lastRoundStartStep() const;

    // Same header, commands and marks (the read cursors do not count).
    bool operator==(const MatchRecording& other) const;

private:
    struct Track {
        std::vector<CommandRun> runs;
        mutable size_t cursor = 0;
    };
    const Track& track(Side side) const { return side == Side::Red ? red_ : blue_; }
    static void extend(Track& t, FighterCommand c, uint32_t atStep);

    RecordingHeader header_;
    uint32_t steps_ = 0;
    Track red_, blue_;
    std::vector<RecordingMark> marks_;
};

}  // namespace rs
