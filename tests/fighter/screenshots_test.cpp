// Pictures of the fighters for the README, made only when FIGHTER_SCREENSHOTS names a folder
// (scripts/screenshots sets it). Needs a GL ES 3 context (offscreen is fine).
#include <SDL.h>

#include <cstdlib>

#include "FighterWorld.hpp"
#include "platform/render/GLRenderer.hpp"

namespace rs::test {

// Owns the window and the engine. The renderer pointer is borrowed from the engine, so it is valid
// only while the engine lives.
class Screenshots : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::getenv("FIGHTER_SCREENSHOTS") ? std::getenv("FIGHTER_SCREENSHOTS") : "";
        // The skip returns from SetUp at once, so the window and engine stay null and TearDown has
        // to cope with that.
        if (dir.empty()) GTEST_SKIP() << "set FIGHTER_SCREENSHOTS to a folder";
        // The final 0 means a video driver already set in the environment is kept.
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // SDL applies GL attributes when a window is created, so this has to come before
        // SDL_CreateWindow.
        GLRenderer::prepareWindowAttributes();
        window =
            SDL_CreateWindow("fighters", 0, 0, 960, 540, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        engine = std::make_unique<Engine>();
        engine->addSystem<PhysicsWorld>();
        auto& r = engine->addSystem<GLRenderer>(window, 4);
        ASSERT_TRUE(r.ok()) << r.error();
        renderer = &r;
        engine->time().fixedDeltaTime = 0.02f;
    }
    void TearDown() override {
        // The renderer was built on the window, so the engine is destroyed first.
        engine.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void load(float distance) {
        // Each call registers a scene under a new name, shot1 then shot2, and the builder refills
        // fx. Fighter pointers taken from fx before a load belong to the former scene.
        engine->scenes().add("shot" + std::to_string(++loads),
                             [this, distance](Scene& s) { fx = buildFighterFixture(s, distance); });
        ASSERT_TRUE(engine->scenes().loadNow("shot" + std::to_string(loads)));
        fx.control->whatPlayer = 2;
        fx.red->startBool = fx.blue->startBool = true;
    }
    void save(const char* name) { EXPECT_TRUE(renderer->saveScreenshot(dir + "/" + name)); }

    std::string dir;
    SDL_Window* window = nullptr;
    std::unique_ptr<Engine> engine;
    GLRenderer* renderer = nullptr;
    FighterFixture fx;
    int loads = 0;
};

TEST_F(Screenshots, GuardPunchKnockout) {
    load(4.4f);
    engine->runFrames(120);
    save("guard.png");

    load(3.4f);
    engine->runFrames(90);
    fx.red->attackR1PressDown();
    engine->runFrames(9);
    // Taken while the button is still held, so the release cannot pull the arm back first.
    save("punch.png");
    fx.red->attackR1PressUp();

    engine->runFrames(20);
    fx.blue->ActivateRagdoll();
    engine->runFrames(150);
    save("ko.png");
}

}  // namespace rs::test
