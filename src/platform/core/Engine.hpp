#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Scheduler.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/System.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/math/Random.hpp"

namespace rs {

class SettingsStore;

// The engine: objects, time, input, routines, scenes and the systems (physics, renderer,
// audio) that hook into the frame. One engine is "current" at a time, for the few static
// entry points of the game (Engine::current()).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    Time& time() { return time_; }
    Screen& screen() { return screen_; }
    Input& input() { return input_; }
    Scene& scene() { return scene_; }
    SceneManager& scenes() { return scenes_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    // The settings store is owned by the application (or the test fixture). Asking for it
    // when none was set is a set-up fault: it stops the program with a message saying so.
    SettingsStore& prefs() const;
    bool hasPrefs() const { return prefs_ != nullptr; }
    void setPrefs(SettingsStore* store) { prefs_ = store; }

    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto s = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *s;
        systems_.push_back(std::move(s));
        systemsChanged();
        return ref;
    }
    // The first system of type T, or null. Some components ask every frame and the list
    // changes only when a system is added, so the answer is kept per type until then (the
    // generation is unique across engines, so another engine's answer is never taken).
    template <class T>
    T* system() const {
        thread_local struct {
            uint64_t generation = 0;
            T* found = nullptr;
        } kept;
        if (kept.generation != systemsGeneration_) {
            kept.found = nullptr;
            for (auto& s : systems_)
                if (auto* t = dynamic_cast<T*>(s.get())) {
                    kept.found = t;
                    break;
                }
            kept.generation = systemsGeneration_;
        }
        return kept.found;
    }
    const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }

    // Runs one frame of the given real duration (seconds), in the documented order:
    // input, fixed steps (fixedUpdate + physics + contacts), update, routines, lateUpdate,
    // render, end of frame (destroys, then a pending scene load).
    void frame(double realSeconds);
    // Runs n frames of a fixed real duration (headless default 1/60 s).
    void runFrames(int n, double realSeconds = 1.0 / 60.0);
    // Runs frames until game time has advanced by at least seconds (or maxFrames ran).
    void runGameSeconds(double seconds, double realSeconds = 1.0 / 60.0);

    void requestQuit() { quitRequested_ = true; }
    // Starts the physics steps' clock afresh: the next step falls a whole step of game time
    // after now, as in a new run (a match that must repeat exactly starts from here).
    void restartFixedClock() { fixedAccumulator_ = 0; }

    bool quitRequested() const { return quitRequested_; }
    // Frames that are run but not drawn (a replay running ahead to the part worth seeing):
    // the render pass is skipped and the application does not hold the frame rate.
    void skipDrawing(bool skip) { drawingSkipped_ = skip; }
    bool drawingSkipped() const { return drawingSkipped_; }
    // Draws the scene as it stands, between frames, with nothing updated (a run that waits
    // for something keeps its screen, and a notice on it, up to date).
    void renderOnly() {
        if (!inFrame_ && !drawingSkipped_) forEachSystem([](System& s) { s.render(); });
    }
    // Calls onApplicationQuit on every live component, once.
    void applicationQuit();

    int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }
    // True while frame() runs (callbacks, updates, routines), false between frames.
    bool inFrame() const { return inFrame_; }
    int64_t fixedStepCount() const { return fixedStepCount_; }
    // Game time thrown away because a frame reached Time::maximumFixedStepsPerFrame.
    double droppedFixedTime() const { return droppedFixedTime_; }

private:
    friend class SceneManager;
    // By index: a hook may add a system (it joins in from the next hook on).
    template <class F>
    void forEachSystem(F&& f) {
        for (size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
    }
    void systemsChanged();
    void loadScene(size_t index);
    // Builds one scene in place of the current one; false when its builder gave up.
    bool buildScene(size_t index);
    void dropFixedTime();

    Time time_;
    Screen screen_;
    Input input_;
    Random random_;
    Scheduler scheduler_;
    Scene scene_;
    SceneManager scenes_;
    SettingsStore* prefs_ = nullptr;
    std::vector<std::unique_ptr<System>> systems_;
    uint64_t systemsGeneration_ = 0;
    double fixedAccumulator_ = 0;
    int fixedStepsLastFrame_ = 0;
    int64_t fixedStepCount_ = 0;
    double droppedFixedTime_ = 0;
    bool dropReported_ = false;
    bool quitRequested_ = false;
    bool drawingSkipped_ = false;
    bool quitDone_ = false;
    bool inFrame_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace rs
