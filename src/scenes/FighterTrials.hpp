#pragma once
#include <random>
#include <vector>

namespace rs {

class PlayerFighter;
class Engine;
struct FighterFixture;

constexpr int kTrialFigures = 4;

struct TrialResult {
    bool pass = false;
    float figures[kTrialFigures] = {};
};

// One fighter behaviour as the robustness runs judge it: run on a loaded fixture scene (the
// fighters already perturbed), pass or fail, and up to four figures for the table.
struct FighterTrial {
    const char* key;   // for --only
    const char* name;  // for the table
    float distance;    // fixture start distance
    const char* figureNames[kTrialFigures];
    TrialResult (*run)(Engine&, FighterFixture&);
};

const std::vector<FighterTrial>& fighterTrials();

// Small random offsets: the whole fighter shifted a few centimetres on the floor, each part
// nudged by a centimetre and given a small velocity.
void perturbFighter(PlayerFighter& f, std::mt19937& rng);

}  // namespace rs
