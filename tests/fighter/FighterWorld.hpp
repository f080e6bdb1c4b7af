#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fighter/BrukoController.hpp"
#include "match/gamecontrol.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/System.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "scenes/FighterFixture.hpp"
#include "scenes/FighterWatch.hpp"

namespace rs::test {

// Key changes applied in the next frame's input poll, as a backend would.
class KeyFeed : public System {
public:
    using System::System;
    std::vector<std::pair<std::string, bool>> pending;
    void pollInput() override {
        for (auto& [name, down] : pending) engine().input().setKey(name, down);
        pending.clear();
    }
};

// Engine + physics + a settings store in a temp file + the fixture scene (ring, two
// fighters, the shared match state), run at 60 frames and 50 physics steps a second.
class FighterWorld : public ::testing::Test {
protected:
    std::string prefsPath = (std::filesystem::temp_directory_path() /
                             ("ringside_fighter_" + std::to_string(::getpid()) + ".txt"))
                                .string();
    SettingsStore store{prefsPath};
    Engine engine;
    PhysicsWorld& world = engine.addSystem<PhysicsWorld>();
    KeyFeed& keys = engine.addSystem<KeyFeed>();
    FighterFixture fx;
    float distance = kFixtureStartDistance;

    ~FighterWorld() override { std::filesystem::remove(prefsPath); }

    void load(float dist = kFixtureStartDistance) {
        distance = dist;
        engine.setPrefs(&store);
        engine.time().fixedDeltaTime = 0.02f;
        if (!engine.scenes().has("fixture"))
            engine.scenes().add("fixture",
                                [this](Scene& s) { fx = buildFighterFixture(s, distance); });
        ASSERT_TRUE(engine.scenes().loadNow("fixture"));
    }
    BrukoController& red() { return *fx.red; }
    BrukoController& blue() { return *fx.blue; }
    void frames(int n) { engine.runFrames(n); }
    void seconds(double s) { engine.runFrames(static_cast<int>(std::lround(s * 60))); }
    // Goes down (or up) in the next frame.
    void key(const char* name, bool down) { keys.pending.emplace_back(name, down); }

    static float headY(BrukoController& f) { return f.Head->transform().position().y; }
    static Vector3 rootPos(BrukoController& f) { return f.Root->transform().position(); }
};

using rs::StandWatch;

}  // namespace rs::test
