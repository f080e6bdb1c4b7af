#pragma once
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <string>

#include "combat/HitDetector.hpp"
#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
#include "names/SettingsKeys.hpp"
#include "opponents/BotDriver.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "scenes/FightFixture.hpp"

namespace rs::test {

// Engine + physics + a per-test settings file + the fight fixture scene, stepped at 60
// frames and 50 physics steps a second. The stored mode is 1 with the bot, 2 without.
class FightWorld : public ::testing::Test {
protected:
    std::string prefsPath =
        (std::filesystem::temp_directory_path() /
         ("ringside_fight_" + std::to_string(::getpid()) + "_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt"))
            .string();
    SettingsStore store{prefsPath};
    Engine engine;
    PhysicsWorld& world = engine.addSystem<PhysicsWorld>();
    FightFixture fx;
    FightFixtureOptions options;
    // The mode stored before the load; 0 stores the fixture's own (1 with the bot, else 2).
    int storedMode = 0;

    ~FightWorld() override { std::filesystem::remove(prefsPath); }

    void load() {
        engine.setPrefs(&store);
        engine.time().fixedDeltaTime = 0.02f;
        store.setInt(settings_keys::player, storedMode != 0 ? storedMode : options.bot ? 1 : 2);
        if (!engine.scenes().has("fight"))
            engine.scenes().add("fight", [this](Scene& s) { fx = buildFightFixture(s, options); });
        ASSERT_TRUE(engine.scenes().loadNow("fight"));
    }
    MatchController& control() { return *fx.control; }
    void frames(int n) { engine.runFrames(n); }
    void seconds(double s) { engine.runFrames(static_cast<int>(std::lround(s * 60))); }

    // Puts a fist (a child collider of the lower arm) onto a target point by moving the
    // lower arm's body there, so the next physics step reports a fresh contact.
    static void fistTo(FighterBody& f, bool left, const Vector3& target) {
        GameObject* lower = left ? f.parts[Part::LowerLeftArm] : f.parts[Part::LowerRightArm];
        Collider* fist = left ? f.leftFistCollider : f.rightFistCollider;
        Vector3 delta = target - fist->transform().position();
        lower->transform().setPosition(lower->transform().position() + delta);
        lower->getComponent<Rigidbody>()->setVelocity(Vector3::zero());
    }
    static Vector3 at(GameObject* part) { return part->transform().position(); }
};

}  // namespace rs::test
