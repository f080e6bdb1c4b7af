#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sched.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "names/SceneNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/GLRenderer.hpp"
#include "platform/render/GraphicsQuality.hpp"
#include "scenes/LookAtScene.hpp"
#include "scenes/SceneRegistry.hpp"

namespace {

using namespace rs;

// An offscreen window with an engine and GL renderer at the given size.
struct Offscreen {
    SDL_Window* window = nullptr;
    std::unique_ptr<Engine> engine;
    GLRenderer* renderer = nullptr;
    Offscreen(int w, int h) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        GLRenderer::prepareWindowAttributes();
        window = SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return;
        engine = std::make_unique<Engine>();
        renderer = &engine->addSystem<GLRenderer>(window);
        if (!renderer->ok()) renderer = nullptr;
    }
    ~Offscreen() {
        engine.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// The fighters scene as the game registers it (ring, two fighters, light, camera) with a
// 200-particle effect in front, at each graphics quality. Without a physics world the
// fighters hold the stance they are built in, so every frame draws the same picture. Each
// frame waits for the GL to finish, so the time is the whole drawing.
void BM_RenderFrame720p(benchmark::State& state) {
    Offscreen o(1280, 720);
    if (!o.renderer) {
        state.SkipWithError("no GL ES 3.0 context");
        return;
    }
    auto q = static_cast<GraphicsQuality>(state.range(0));
    o.renderer->setQuality(q);
    // As the game draws when it takes no screenshot.
    o.renderer->keepFrames(false);
    registerScenes(o.engine->scenes());
    o.engine->scenes().loadNow(scene_names::fighters);
    auto& fx = o.engine->scene().createObject("fx");
    fx.transform().setPosition({0, 3, 0});
    auto& e = fx.addComponent<ParticleEmitter>();
    e.maxParticles = 200;
    e.rateOverTime = 0;
    e.lifetime = {1000, 1000};
    e.speed = {0, 0};
    e.shape = EmitterShape::Sphere;
    e.shapeRadius = 2;
    e.emit(200);
    o.engine->runFrames(5);
    for (auto _ : state) {
        o.engine->frame(1.0 / 60);
        glFinish();
    }
    // The samples the GL really gave (none where it would give more than asked).
    QualityLevel l = qualityLevel(q);
    state.SetLabel(std::string(qualityName(q)) + " scale " +
                   std::to_string(l.renderScale).substr(0, 4) + " msaa " +
                   std::to_string(o.renderer->sceneSamples()) + " shadow " +
                   std::to_string(l.shadowMapSize));
    state.counters["draw_calls"] = o.renderer->drawCallsLastFrame();
    state.counters["particles"] = o.renderer->particlesLastFrame();
}
BENCHMARK(BM_RenderFrame720p)
    ->Arg(int(GraphicsQuality::Low))
    ->Arg(int(GraphicsQuality::Medium))
    ->Arg(int(GraphicsQuality::High))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5);

// The usual table, then one line per quality with the median of the repetitions.
class QualityLines : public benchmark::ConsoleReporter {
public:
    // No colours: the closing lines stay plain for grep.
    QualityLines() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                lines_.push_back({r.report_label, r.GetAdjustedRealTime()});
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        cpu_set_t set;
        int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
        for (const auto& [label, ms] : lines_)
            std::printf("render 1280x720 %-6s %7.2f ms a frame (median of 5, %d cores; %s)\n",
                        label.substr(0, label.find(' ')).c_str(), ms, cores, label.c_str());
    }

private:
    std::vector<std::pair<std::string, double>> lines_;
};

// --lookat-shot FILE [WxH]: renders the look-at scene for a second and writes a PNG.
int lookAtShot(const char* path, const char* size) {
    int w = 1280, h = 720;
    if (size) std::sscanf(size, "%dx%d", &w, &h);
    Offscreen o(w, h);
    if (!o.renderer) {
        std::fprintf(stderr, "no GL ES 3.0 context\n");
        return 1;
    }
    // As a scene load does: build everything, then wake it.
    o.engine->scene().setBuilding(true);
    buildLookAtScene(o.engine->scene());
    o.engine->scene().setBuilding(false);
    o.engine->scene().awakeAll();
    o.engine->runFrames(60);
    return o.renderer->saveScreenshot(path) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--lookat-shot") == 0)
        return lookAtShot(argv[2], argc >= 4 ? argv[3] : nullptr);
    benchmark::Initialize(&argc, argv);
    QualityLines reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
