/*
 * Checks the ring's decor (TV, flags and spotlights) and the orbit camera by running frames and
 * comparing where things stand and point. The fixture's load builds a scene from the fighter
 * fixture, adds the decor and keeps the pointers to both for the test. The orbit test does without
 * load and uses the game's registered scenes instead. Either way the engine gets its settings
 * store before a scene loads.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "cameras/FlagSway.hpp"
#include "cameras/LookAtMarker.hpp"
#include "cameras/OrbitCamera.hpp"
#include "cameras/TvCamera.hpp"
#include "fighter/PlayerFighter.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "scenes/FighterFixture.hpp"
#include "scenes/RingDecor.hpp"
#include "scenes/SceneRegistry.hpp"

using namespace rs;

namespace {

// The fixture ring with two live fighters and the decor, on real physics. With asBot the
// Blue body goes by the bot's name, as in the single-player scene.
class DecorWorld : public ::testing::Test {
protected:
    std::string prefsPath = (std::filesystem::temp_directory_path() /
                             ("ringside_decor_" + std::to_string(::getpid()) + ".txt"))
                                .string();
    SettingsStore store{prefsPath};
    Engine engine;
    PhysicsWorld& world = engine.addSystem<PhysicsWorld>();
    FighterFixture fx;
    RingDecor decor;

    ~DecorWorld() override { std::filesystem::remove(prefsPath); }

    // A test may call this once for each value of asBot, as the two register different scene
    // names. Each load overwrites fx and decor, so pointers copied from them earlier belong to the
    // scene that was replaced.
    void load(bool asBot) {
        engine.setPrefs(&store);
        engine.time().fixedDeltaTime = 0.02f;
        std::string name = asBot ? "decorBot" : "decorTwo";
        engine.scenes().add(name, [this, asBot](Scene& s) {
            fx = buildFighterFixture(s, 5);
            fx.red->fighting = fx.blue->fighting = true;
            // Renamed before the decor is added, so addRingDecor meets the body under the bot's
            // name and must still find Blue's head.
            if (asBot) s.find(object_names::blueBody)->name = object_names::botBody;
            decor = addRingDecor(s);
        });
        ASSERT_TRUE(engine.scenes().loadNow(name));
    }
    // Cosine of the angle between the way from faces and the direction to the target: 1 is dead
    // on, and the 0.9995 asked of the spotlights allows about 1.8 degrees.
    float aim(const Transform& from, const Transform& to) const {
        return Vector3::dot(from.forward(), (to.position() - from.position()).normalized());
    }
};

}  // namespace

TEST_F(DecorWorld, OneCallServesBothFightScenes) {
    for (bool asBot : {false, true}) {
        SCOPED_TRACE(asBot ? "against the bot" : "two players");
        load(asBot);
        // The TV has both heads and draws into the screen's texture.
        ASSERT_NE(decor.tv, nullptr);
        EXPECT_EQ(decor.tv->redHead, &fx.red->parts[Part::Head]->transform());
        EXPECT_EQ(decor.tv->blueHead, &fx.blue->parts[Part::Head]->transform());
        EXPECT_EQ(decor.tvCamera->targetTexture, decor.tvTexture);
        EXPECT_EQ(decor.tvScreen->material.texture, decor.tvTexture);
        EXPECT_NE(Camera::main(engine.scene()), decor.tvCamera);
        EXPECT_EQ(decor.flags.size(), 9u);

        // Spotlights follow the bodies as the fighters walk.
        engine.runFrames(60);
        Vector3 start = fx.red->parts[Part::Body]->transform().position();
        fx.red->left1PressDown();
        engine.runFrames(90);
        fx.red->left1PressUp();
        // Proves that Red really walked; otherwise spots fixed on the starting place could pass
        // the aim checks below.
        EXPECT_GT((fx.red->parts[Part::Body]->transform().position() - start).magnitude(), 0.3f);
        ASSERT_EQ(decor.markers.size(), 4u);
        for (size_t i = 0; i < decor.markers.size(); ++i) {
            // Markers alternate between the fighters: 0 and 2 follow Red, 1 and 3 follow Blue.
            const Transform& body = i % 2 == 0 ? fx.red->parts[Part::Body]->transform()
                                               : fx.blue->parts[Part::Body]->transform();
            // The look is from the last update; the body has moved on by a physics step.
            EXPECT_GT(aim(decor.markers[i]->transform(), body), 0.9995f) << "spot " << i;
        }
    }
}

TEST_F(DecorWorld, OrbitSceneCirclesTheRedFighterWithThePointerLocked) {
    engine.setPrefs(&store);
    registerScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().loadNow(scene_names::orbit));
    engine.runFrames(120);
    auto* orbit = engine.scene().findObjectOfType<OrbitCamera>();
    ASSERT_NE(orbit, nullptr);
    EXPECT_EQ(engine.input().lockState, CursorLockMode::Locked);
    Vector3 rel = orbit->camera()->transform().position() - orbit->fighterRoot->position();
    EXPECT_NEAR(rel.magnitude(), orbit->distance, 0.3f);
    EXPECT_GT(rel.y, 0) << "above the root";
    EXPECT_NE(engine.scene().find(object_names::tvScreen), nullptr);
    // Leaving the scene gives the pointer back.
    ASSERT_TRUE(engine.scenes().loadNow(scene_names::fighters));
    // No frame runs after the load, so the pointer has to be free as soon as loadNow returns.
    EXPECT_EQ(engine.input().lockState, CursorLockMode::None);
    EXPECT_TRUE(engine.input().cursorVisible);
}
