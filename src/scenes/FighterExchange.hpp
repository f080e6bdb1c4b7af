#pragma once
#include <cstdint>

#include "scenes/FighterFixture.hpp"

namespace rs {

class Engine;

// A scripted exchange between two live fighters on the fixture scene: Red walks in and
// throws alternate fists, Blue answers with its own, and both step back now and then. The
// same scenario drives the determinism test and the fighter benchmark, so what is measured
// is what is checked. One frame of fixedStep real time runs exactly one physics step.
class FighterExchange {
public:
    static constexpr int kScriptFrames = 300;

    // Loads the exchange's scene into the engine (which must have a physics world) and sets
    // the fixed step; the fighters start live, 3.6 apart.
    FighterExchange(Engine& engine, float fixedStep);

    // Presses the buttons of the script's frame (frame numbers wrap around the script),
    // then runs one frame.
    void step();
    void run(int frames) {
        for (int i = 0; i < frames; ++i) step();
    }

    // FNV-1a over the exact bits of every part's position and rotation, both fighters.
    uint64_t poseHash() const;
    const FighterFixture& fighters() const { return fx_; }
    int64_t frame() const { return frame_; }

private:
    void press(int f);

    Engine& engine_;
    float fixedStep_;
    FighterFixture fx_;
    int64_t frame_ = 0;
};

}  // namespace rs
