#include "platform/core/Engine.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Component.hpp"
#include "platform/core/Log.hpp"

namespace rs {

namespace {
Engine*& currentRef() {
    static Engine* e = nullptr;
    return e;
}
}  // namespace

Engine::Engine() : scheduler_(time_), scene_(*this), scenes_(*this) {
    systemsChanged();
    previous_ = currentRef();
    currentRef() = this;
}

Engine::~Engine() {
    // Objects go first: their components may still talk to the systems on the way out.
    scene_.destroyAll();
    systems_.clear();
    systemsChanged();
    if (currentRef() == this) currentRef() = previous_;
}

void Engine::systemsChanged() {
    // One count for all engines: a generation names one list of one engine.
    static std::atomic<uint64_t> generations{0};
    systemsGeneration_ = ++generations;
}

Engine* Engine::current() {
    return currentRef();
}

SettingsStore& Engine::prefs() const {
    if (!prefs_) {
        std::fprintf(stderr,
                     "Engine::prefs(): no settings store was set (Engine::setPrefs); the "
                     "application or the test fixture must provide one\n");
        std::abort();
    }
    return *prefs_;
}

void Engine::frame(double realSeconds) {
    if (!(realSeconds >= 0)) realSeconds = 0;
    inFrame_ = true;
    // 1. Input.
    input_.beginFrame();
    forEachSystem([&](System& s) { s.pollInput(); });

    time_.frameCount++;
    time_.realtimeSinceStartup += realSeconds;
    time_.realDeltaTime = realSeconds;
    float capped = static_cast<float>(std::min<double>(realSeconds, time_.maximumDeltaTime));
    float scale = time_.timeScale > 0 ? time_.timeScale : 0.0f;
    time_.unscaledDeltaTime = capped;
    time_.unscaledTime += capped;
    time_.deltaTime = capped * scale;
    time_.time += time_.deltaTime;

    // 2. Fixed steps, in game time.
    fixedStepsLastFrame_ = 0;
    float fixedDt = time_.fixedDeltaTime;
    if (fixedDt > 0 && scale > 0) {
        fixedAccumulator_ += time_.deltaTime;
        // A tiny tolerance keeps 50 steps per 60 frames from drifting with rounding.
        while (fixedAccumulator_ + 1e-7 >= fixedDt) {
            fixedAccumulator_ -= fixedDt;
            time_.inFixedStep = true;
            float frameDelta = time_.deltaTime;
            time_.deltaTime = fixedDt;
            scene_.startPending();
            scene_.forEachRunning(Component::kFixedUpdate, [](Component& c) {
                if (c.isStarted() && c.runs(Component::kFixedUpdate)) c.fixedUpdate();
            });
            forEachSystem([&](System& s) { s.fixedStep(fixedDt); });
            time_.fixedTime += fixedDt;
            time_.deltaTime = frameDelta;
            time_.inFixedStep = false;
            ++fixedStepsLastFrame_;
            ++fixedStepCount_;
            fixedDt = time_.fixedDeltaTime;  // a component may change it mid-frame
            if (!(fixedDt > 0) || time_.timeScale <= 0) {
                fixedAccumulator_ = 0;
                break;
            }
            // A tiny step (or one made tiny mid-frame, with the time gathered at the old
            // one) would otherwise keep this frame from ever ending.
            if (fixedStepsLastFrame_ >= time_.maximumFixedStepsPerFrame &&
                fixedAccumulator_ + 1e-7 >= fixedDt) {
                dropFixedTime();
                break;
            }
        }
    } else {
        fixedAccumulator_ = 0;
    }

    // 3. Update.
    scene_.startPending();
    scene_.forEachRunning(Component::kUpdate, [](Component& c) {
        if (c.isStarted() && c.runs(Component::kUpdate)) c.update();
    });
    forEachSystem([&](System& s) { s.afterUpdate(); });
    // 4. Routines and scheduled operations.
    scheduler_.tick();
    // 5. Late update.
    scene_.forEachRunning(Component::kLateUpdate, [](Component& c) {
        if (c.isStarted() && c.runs(Component::kLateUpdate)) c.lateUpdate();
    });
    // 6. Render.
    if (!drawingSkipped_) forEachSystem([&](System& s) { s.render(); });
    // 7. End of frame.
    scene_.flushDestroyed();
    inFrame_ = false;
    scenes_.performPending();
}

void Engine::dropFixedTime() {
    droppedFixedTime_ += fixedAccumulator_;
    if (!dropReported_)
        Log::warn("engine: a frame needed more than " +
                  std::to_string(time_.maximumFixedStepsPerFrame) + " physics steps of " +
                  std::to_string(time_.fixedDeltaTime) + " s; the rest of its time (" +
                  std::to_string(fixedAccumulator_) +
                  " s) is dropped (said once; later drops are silent)");
    dropReported_ = true;
    fixedAccumulator_ = 0;
}

void Engine::runFrames(int n, double realSeconds) {
    for (int i = 0; i < n && !quitRequested_; ++i) frame(realSeconds);
}

void Engine::runGameSeconds(double seconds, double realSeconds) {
    double end = time_.time + seconds;
    // A frame cap keeps a paused game (time scale 0) from spinning for ever.
    int64_t guard = static_cast<int64_t>(seconds / realSeconds * 100) + 1000;
    while (time_.time + 1e-9 < end && guard-- > 0 && !quitRequested_) frame(realSeconds);
}

void Engine::applicationQuit() {
    if (quitDone_) return;
    quitDone_ = true;
    scene_.forEachLive([](Component& c) { c.onApplicationQuit(); });
    forEachSystem([&](System& s) { s.applicationQuit(); });
}

}  // namespace rs
