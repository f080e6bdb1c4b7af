#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/GLRenderer.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderTexture.hpp"
#include "scenes/LookAtScene.hpp"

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

// 40 meshes, one 200-particle emitter, a camera drawing into a screen.
void buildBenchScene(Scene& s) {
    const PrimitiveType types[] = {PrimitiveType::Box, PrimitiveType::Sphere,
                                   PrimitiveType::Capsule, PrimitiveType::Cylinder};
    auto& floor = s.createObject("floor");
    floor.transform().setLocalScale({40, 1, 40});
    floor.addComponent<MeshRenderer>(PrimitiveType::Plane, Color(0.3f, 0.3f, 0.3f));
    for (int i = 0; i < 38; ++i) {
        auto& o = s.createObject("m" + std::to_string(i));
        o.transform().setPosition(
            {static_cast<float>(i % 8) * 2.5f - 9, 1, static_cast<float>(i / 8) * 2.5f});
        o.addComponent<MeshRenderer>(types[i % 4],
                                     Color(0.2f + 0.02f * static_cast<float>(i), 0.4f, 0.7f));
    }
    auto& fx = s.createObject("fx");
    fx.transform().setPosition({0, 2, 4});
    auto& e = fx.addComponent<ParticleEmitter>();
    e.maxParticles = 200;
    e.rateOverTime = 0;
    e.lifetime = {1000, 1000};
    e.speed = {0, 0};
    e.shape = EmitterShape::Sphere;
    e.shapeRadius = 3;
    e.emit(200);
    auto& tv = s.createObject("tv");
    tv.transform().setPosition({0, 8, -8});
    tv.transform().lookAt(Vector3(0, 0, 4));
    auto& rt = tv.addComponent<RenderTexture>(512, 288);
    tv.addComponent<Camera>().targetTexture = &rt;
    auto& screen = s.createObject("screen");
    screen.transform().setPosition({0, 5, 14});
    screen.transform().setLocalScale({8, 4.5f, 1});
    auto& sm = screen.addComponent<MeshRenderer>(PrimitiveType::Quad);
    sm.material.texture = &rt;
    sm.material.unlit = true;
    auto& cam = s.createObject("cam");
    cam.tag = "MainCamera";
    cam.transform().setPosition({0, 6, -14});
    cam.transform().lookAt(Vector3(0, 1, 4));
    cam.addComponent<Camera>();
}

void BM_RenderFrame720p(benchmark::State& state) {
    Offscreen o(1280, 720);
    if (!o.renderer) {
        state.SkipWithError("no GL ES 3.0 context");
        return;
    }
    buildBenchScene(o.engine->scene());
    o.engine->runFrames(2);
    for (auto _ : state) o.engine->frame(1.0 / 60);
    state.counters["draw_calls"] = o.renderer->drawCallsLastFrame();
    state.counters["particles"] = o.renderer->particlesLastFrame();
}
BENCHMARK(BM_RenderFrame720p)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
