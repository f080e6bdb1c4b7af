// Frame cost of the fighters' ring offscreen at 720p, bare and with the ring decor (the TV
// camera draws the scene a second time into its texture).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "fighter/PlayerFighter.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/render/GLRenderer.hpp"
#include "scenes/FighterFixture.hpp"
#include "scenes/RingDecor.hpp"

namespace {

using namespace rs;

// Builds a hidden window, an engine and the ring scene, then times whole engine frames; the
// benchmark argument decides whether the scene gets the decor. Setup and teardown stay outside the
// timed loop, and a missing video driver or GL context skips the run with an error.
void BM_FightersFrame720p(benchmark::State& state) {
    bool decor = state.range(0) != 0;
    // The last 0 keeps a driver already set in the environment.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video");
        return;
    }
    // Must come before the window is created, since SDL reads the GL attributes at that point.
    GLRenderer::prepareWindowAttributes();
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // The process id keeps runs side by side from sharing a settings file.
    std::string prefsPath = (std::filesystem::temp_directory_path() /
                             ("ringside_bench_decor_" + std::to_string(::getpid()) + ".txt"))
                                .string();
    {
        // Declared before the engine, so it outlives it; the block ends both before the window is
        // destroyed.
        SettingsStore store(prefsPath);
        Engine engine;
        engine.setPrefs(&store);
        engine.addSystem<PhysicsWorld>();
        auto& r = engine.addSystem<GLRenderer>(window);
        if (!window || !r.ok()) {
            state.SkipWithError("no GL ES 3.0 context");
        } else {
            engine.time().fixedDeltaTime = 0.02f;
            engine.scenes().add("ring", [decor](Scene& s) {
                FighterFixture f = buildFighterFixture(s);
                f.red->fighting = f.blue->fighting = true;
                if (decor) addRingDecor(s);
            });
            engine.scenes().loadNow("ring");
            // Untimed frames, so first-use costs stay out of the measurement.
            engine.runFrames(30);
            for (auto _ : state) engine.frame(1.0 / 60);
            state.counters["draw_calls"] = r.drawCallsLastFrame();
        }
    }
    std::filesystem::remove(prefsPath);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_FightersFrame720p)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
