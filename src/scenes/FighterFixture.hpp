#pragma once

namespace rs {

class PlayerFighter;
class Scene;
class MatchController;

// What the fixture scene holds, for tests and benchmarks.
struct FighterFixture {
    MatchController* control = nullptr;
    PlayerFighter* red = nullptr;
    PlayerFighter* blue = nullptr;
};

// Body distance at which the fixture's fighters start: well out of reach.
constexpr float kFixtureStartDistance = 7.0f;

// A ring, the shared match state on "GameControl" and two fighters facing each other along
// x (Red at -x, Blue at +x), a light and a camera. No match logic: the fighters are not
// released (fighting stays clear) until the caller sets it.
FighterFixture buildFighterFixture(Scene& scene, float distance = kFixtureStartDistance);

}  // namespace rs
