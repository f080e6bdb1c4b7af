// Renders the README's fighter pictures (guard.png, punch.png, ko.png) from the fighter
// fixture scene into a folder: fighter_pictures FOLDER (scripts/screenshots runs it). Needs a
// GL ES 3 context; SDL_VIDEODRIVER=offscreen works without a display.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/GLRenderer.hpp"
#include "scenes/FighterFixture.hpp"

namespace {

// Holds the engine, the current fixture and the outcome of the saves. The renderer pointer is
// borrowed from the engine, which owns the system.
struct Pictures {
    rs::Engine engine;
    rs::GLRenderer* renderer = nullptr;
    rs::FighterFixture fx;
    std::string dir;
    int loads = 0;
    bool ok = true;

    // Each call registers a new name (shot1, then shot2), so each scene keeps the distance its own
    // builder captured. The builder fills fx while loadNow runs, so fx is used only after it.
    void load(float distance) {
        std::string name = "shot" + std::to_string(++loads);
        engine.scenes().add(
            name, [this, distance](rs::Scene& s) { fx = rs::buildFighterFixture(s, distance); });
        engine.scenes().loadNow(name);
        fx.control->playMode = 2;
        fx.red->fighting = fx.blue->fighting = true;
    }
    void save(const char* name) {
        std::string path = dir + "/" + name;
        if (renderer->saveScreenshot(path)) {
            std::printf("%s\n", path.c_str());
        } else {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            // A failed save doesn't stop the run: later pictures are still tried, and the exit
            // status reports it.
            ok = false;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // The final 0 keeps a driver the caller has already set.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    // SDL reads the GL attributes when it creates the window, so they must be set first.
    rs::GLRenderer::prepareWindowAttributes();
    SDL_Window* window =
        SDL_CreateWindow("fighters", 0, 0, 960, 540, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return 1;
    }
    bool ok = false;
    {
        // Lives in an inner scope so the engine, and the renderer with it, is destroyed before the
        // window it draws to.
        auto p = std::make_unique<Pictures>();
        p->dir = argv[1];
        p->engine.addSystem<rs::PhysicsWorld>();
        auto& r = p->engine.addSystem<rs::GLRenderer>(window, 4);
        if (!r.ok()) {
            std::fprintf(stderr, "no renderer: %s\n", r.error().c_str());
        } else {
            p->renderer = &r;
            p->engine.time().fixedDeltaTime = 0.02f;

            p->load(4.4f);
            p->engine.runFrames(120);
            p->save("guard.png");

            p->load(3.4f);
            p->engine.runFrames(90);
            // The button stays down for the 9 frames up to the picture and is let go only after
            // it.
            p->fx.red->attackR1PressDown();
            p->engine.runFrames(9);
            p->save("punch.png");
            p->fx.red->attackR1PressUp();

            // No new load here: the knockout carries on in the punch's scene.
            p->engine.runFrames(20);
            p->fx.blue->activateRagdoll();
            p->engine.runFrames(150);
            p->save("ko.png");
            ok = p->ok;
        }
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok ? 0 : 1;
}
