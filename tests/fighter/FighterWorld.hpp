#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "scenes/FighterFixture.hpp"
#include "scenes/FighterWatch.hpp"
#include "support/EngineFixture.hpp"

namespace rs::test {

// Drive strengths set apart from each other and from the defaults (see loadDistinctStrengths).
constexpr float kBalance = 5100, kLimb = 300, kArm = 700, kDriveOff = 25;

// The engine fixture with the physics world and the fixture scene (ring, two fighters, the
// shared match state), run at 60 frames and 50 physics steps a second.
class FighterWorld : public EngineFixture {
protected:
    PhysicsWorld& world = physics();
    FighterFixture fx;
    float distance = kFixtureStartDistance;

    void load(float dist = kFixtureStartDistance) {
        distance = dist;
        loadScene("fixture", [this](Scene& s) { fx = buildFighterFixture(s, distance); });
    }
    // The fixture with every drive strength of both fighters set apart (before set-up
    // builds the presets), so a preset applied to the wrong joint shows.
    void loadDistinctStrengths() {
        loadScene("distinct", [this](Scene& s) {
            fx = buildFighterFixture(s);
            for (PlayerFighter* f : {fx.red, fx.blue}) {
                f->balanceStrength = kBalance;
                f->limbStrength = kLimb;
                f->armStrength = kArm;
            }
        });
    }
    // Runs frames until exactly n more physics steps have run (at most one per frame).
    void fixedSteps(int n) {
        int64_t end = engine.fixedStepCount() + n;
        while (engine.fixedStepCount() < end) frames(1);
    }
    PlayerFighter& red() { return *fx.red; }
    PlayerFighter& blue() { return *fx.blue; }
    // Goes down (or up) in the next frame.
    void key(const char* name, bool down) { input.key(name, down); }

    static float headY(PlayerFighter& f) { return f.parts[Part::Head]->transform().position().y; }
    static Vector3 rootPos(PlayerFighter& f) { return f.parts[Part::Root]->transform().position(); }
};

using rs::StandWatch;

}  // namespace rs::test
