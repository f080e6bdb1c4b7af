/*
 * Stores a match as one run-length track of commands per side plus a single list of marks in step
 * order. Appending lengthens both tracks together and moves the shared step count on; new marks
 * are stamped with that count, so a mark must be made before the step it precedes is appended.
 * Reading looks up a step's command and its marks separately.
 */
#include "match/MatchRecording.hpp"

#include <algorithm>
#include <cmath>

namespace rs {

bool RecordingHeader::validLabel(std::string_view s) {
    if (s.size() > kMaxLabelLength) return false;
    // Bytes above 0x7E fail whether char is signed or not; an empty label passes.
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

bool RecordingHeader::validSetting(float v) {
    // Speed scales time and mass divides a force: 0, negatives and non-finite values have no
    // match to repeat.
    return std::isfinite(v) && v > 0;
}

bool RecordingHeader::valid() const {
    return validLabel(buildId) && validLabel(platform) &&
           (mode == Mode::OnePlayer || mode == Mode::TwoPlayers) &&
           static_cast<uint8_t>(botLevel) <= static_cast<uint8_t>(BotLevel::Hard) &&
           validSetting(gameSpeed) && validSetting(characterMass);
}

// Opens a run only when the command changes. Commands A, A, B at steps 0, 1, 2 leave two runs,
// starting at 0 and 2.
void MatchRecording::extend(Track& t, FighterCommand c, uint32_t atStep) {
    if (t.runs.empty() || t.runs.back().command() != c) t.runs.emplace_back(atStep, c);
}

bool MatchRecording::append(FighterCommand red, FighterCommand blue, uint32_t repeat) {
    // The sum is taken in 64 bits, so a huge repeat cannot wrap round and slip under the limit.
    if (uint64_t{steps_} + repeat > kMaxSteps) return false;
    // Leaving before extend matters: a run of no length would share its first step with the next
    // one.
    if (repeat == 0) return true;
    extend(red_, red, steps_);
    extend(blue_, blue, steps_);
    steps_ += repeat;
    return true;
}

bool MatchRecording::canMark(const RecordingMark& m) const {
    if (marks_.size() >= kMaxMarks || m.step > steps_) return false;
    // Marks stay sorted by step, which the searches in marksAt rely on; several may share a step.
    if (!marks_.empty() && m.step < marks_.back().step) return false;
    using Kind = RecordingMark::Kind;
    switch (m.kind) {
        case Kind::Pause:
        case Kind::Resume:
        case Kind::EscapeKey:
            return m.round == 0 && m.value == 0;
        case Kind::FrameTime:
            // The range is tested before the cast, because converting NaN or an out-of-range float
            // to an integer is undefined. A value of 2.5 casts to 2 and is refused.
            return m.round == 0 && m.value >= 1 && m.value <= kMaxFrameTicks &&
                   m.value == static_cast<float>(static_cast<uint32_t>(m.value));
        case Kind::RoundStart: {
            if (m.value != 0 || m.round > kMaxRound) return false;
            auto last = std::find_if(marks_.rbegin(), marks_.rend(), [](const RecordingMark& k) {
                return k.kind == Kind::RoundStart;
            });
            // Round numbers may skip but not repeat or fall: after round 2, round 4 passes and 2
            // does not.
            return last == marks_.rend() || m.round > last->round;
        }
        case Kind::GameSpeed:
        case Kind::CharacterMass:
            return m.round == 0 && RecordingHeader::validSetting(m.value);
    }
    return false;  // A kind this build does not know.
}

bool MatchRecording::addMark(const RecordingMark& m) {
    // canMark alone would also accept an earlier step, as long as no later mark exists.
    if (m.step != steps_ || !canMark(m)) return false;
    marks_.push_back(m);
    return true;
}

bool MatchRecording::markPause() {
    return addMark({steps_, RecordingMark::Kind::Pause, 0, 0});
}

bool MatchRecording::markResume() {
    return addMark({steps_, RecordingMark::Kind::Resume, 0, 0});
}

bool MatchRecording::markRoundStart(uint32_t round) {
    return addMark({steps_, RecordingMark::Kind::RoundStart, round, 0});
}

bool MatchRecording::markGameSpeed(float speed) {
    return addMark({steps_, RecordingMark::Kind::GameSpeed, 0, speed});
}

bool MatchRecording::markCharacterMass(float mass) {
    return addMark({steps_, RecordingMark::Kind::CharacterMass, 0, mass});
}

bool MatchRecording::markEscapeKey() {
    return addMark({steps_, RecordingMark::Kind::EscapeKey, 0, 0});
}

bool MatchRecording::markFrameTime(uint32_t ticks) {
    return addMark({steps_, RecordingMark::Kind::FrameTime, 0, static_cast<float>(ticks)});
}

const std::vector<CommandRun>& MatchRecording::runs(Side side) const {
    return track(side).runs;
}

FighterCommand MatchRecording::commandAt(Side side, uint32_t step) const {
    const Track& t = track(side);
    // Past this check the track has a run starting at step 0, since the first append made one.
    if (step >= steps_) return {};
    const auto& r = t.runs;
    auto holds = [&](size_t i) {
        return i < r.size() && r[i].firstStep() <= step &&
               (i + 1 == r.size() || r[i + 1].firstStep() > step);
    };
    // Read in order, the step is in the run of the last read or the next one (a run is at
    // least one step long); anything else is a jump, found by bisection.
    size_t i = t.cursor;
    if (!holds(i)) {
        if (holds(i + 1)) {
            ++i;
        } else {
            // With runs starting at 0, 3 and 8, step 5 finds index 2, and one less gives the run
            // at 3.
            auto after = std::upper_bound(
                r.begin(), r.end(), step,
                [](uint32_t s, const CommandRun& run) { return s < run.firstStep(); });
            i = static_cast<size_t>(after - r.begin()) - 1;
        }
    }
    t.cursor = i;
    return r[i].command();
}

// The span is empty when the step has no marks. It points into marks_, so adding a mark can
// invalidate it.
std::span<const RecordingMark> MatchRecording::marksAt(uint32_t step) const {
    auto first = std::partition_point(marks_.begin(), marks_.end(),
                                      [&](const RecordingMark& m) { return m.step < step; });
    auto last = std::partition_point(first, marks_.end(),
                                     [&](const RecordingMark& m) { return m.step == step; });
    // Pointer and count: the web build's standard library has no span from iterators.
    return {marks_.data() + (first - marks_.begin()), static_cast<size_t>(last - first)};
}

uint32_t MatchRecording::lastRoundStartStep() const {
    for (auto it = marks_.rbegin(); it != marks_.rend(); ++it)
        if (it->kind == RecordingMark::Kind::RoundStart) return it->step;
    return 0;
}

// Comparing runs is enough: three single appends and one with repeat 3 build the same run.
bool MatchRecording::operator==(const MatchRecording& o) const {
    return header_ == o.header_ && steps_ == o.steps_ && red_.runs == o.red_.runs &&
           blue_.runs == o.blue_.runs && marks_ == o.marks_;
}

}  // namespace rs
