#pragma once
// Matches made up for the recording tests: hands that press and release each of a side's
// four controls like a player does, rounds, pauses and a settings change in a pause.
#include <array>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "match/MatchRecording.hpp"

namespace rs::test {

// How long a control stays held and stays free, in fixed steps (50 a second).
struct HandPace {
    int heldMin, heldMax, freeMin, freeMax;
};
// A player fighting: jabs and steps of 60 to 500 ms, a tenth of a second to two seconds apart.
inline constexpr HandPace kFighting{3, 25, 5, 100};
// A player mashing every button as fast as fingers go.
inline constexpr HandPace kMashing{2, 6, 2, 8};

// One side's hands: each control toggles when its time is up.
class Hands {
public:
    Hands(HandPace pace, uint64_t seed) : pace_(pace), rng_(seed) {
        for (auto& c : left_) c = draw(pace_.freeMin, pace_.freeMax);
    }
    FighterCommand next() {
        for (size_t i = 0; i < 4; ++i) {
            if (--left_[i] > 0) continue;
            held_[i] = !held_[i];
            left_[i] =
                held_[i] ? draw(pace_.heldMin, pace_.heldMax) : draw(pace_.freeMin, pace_.freeMax);
        }
        return {held_[0], held_[1], held_[2], held_[3]};
    }

private:
    int draw(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    HandPace pace_;
    std::mt19937_64 rng_;
    std::array<bool, 4> held_{};
    std::array<int, 4> left_{};
};

struct SampleMatch {
    MatchRecording recording;
    // What each side asked for at each step, as it was appended.
    std::vector<std::pair<FighterCommand, FighterCommand>> steps;
};

inline RecordingHeader sampleHeader() {
    RecordingHeader h;
    h.buildId = "0.9.0-test";
    h.platform = "linux-x86_64";
    h.seed = 0x5EED0123456789ABull;
    h.mode = RecordingHeader::Mode::OnePlayer;
    h.botLevel = RecordingHeader::BotLevel::Hard;
    h.gameSpeed = 1.5f;
    h.characterMass = 2.75f;
    return h;
}

// A match of `seconds` of fighting: a round every two minutes, a pause of the fight every
// 100 s (with a speed and mass change in every other one).
inline SampleMatch sampleMatch(int seconds, HandPace pace = kFighting, uint64_t seed = 7) {
    SampleMatch m{MatchRecording(sampleHeader()), {}};
    Hands red(pace, seed), blue(pace, seed * 31 + 1);
    const uint32_t total = static_cast<uint32_t>(seconds) * 50;
    m.steps.reserve(total);
    uint32_t round = 0;
    for (uint32_t s = 0; s < total; ++s) {
        if (s % 6000 == 0) m.recording.markRoundStart(round++);
        if (s % 5000 == 2500) {
            m.recording.markPause();
            if (s % 10000 == 2500) {
                m.recording.markGameSpeed(0.75f);
                m.recording.markCharacterMass(4.0f);
            }
            m.recording.markResume();
        }
        auto c = std::make_pair(red.next(), blue.next());
        m.recording.append(c.first, c.second);
        m.steps.push_back(c);
    }
    return m;
}

}  // namespace rs::test
