#pragma once

namespace rs {

class Engine;

// An engine service with hooks into the frame (physics, renderer, audio, input backends).
// Hooks run in the order systems were added. See Engine::frame for where each one falls.
class System {
public:
    explicit System(Engine& engine) : engine_(engine) {}
    virtual ~System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    // Frame step 1: read the platform's events into Input.
    virtual void pollInput() {}
    // Frame step 2, once per fixed step, after fixedUpdate on all components.
    virtual void fixedStep(float /*dt*/) {}
    // After update on all components (before routines).
    virtual void afterUpdate() {}
    // Frame step 6 (skipped by null backends).
    virtual void render() {}
    // Around a scene load: before the old objects go, after they are gone (before the
    // builder runs), and after the new scene has been built and woken.
    virtual void beforeSceneUnload() {}
    virtual void afterSceneUnload() {}
    virtual void afterSceneLoad() {}
    // The application is quitting (after onApplicationQuit on components).
    virtual void applicationQuit() {}

    Engine& engine() const { return engine_; }

private:
    Engine& engine_;
};

}  // namespace rs
