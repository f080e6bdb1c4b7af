#pragma once
#include <cstdint>

namespace rs {

// Frame timing. Only the application's backend reads a clock; the engine advances by
// the real frame time it is given, so headless runs with a fixed frame are repeatable.
struct Time {
    // Game seconds of this frame: real frame time (capped) x timeScale. Inside fixedUpdate
    // it reads fixedDeltaTime, as fixed-step code expects.
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    // Game seconds per physics step; 0 (or less) means no steps at all.
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    // No frame runs more fixed steps than this (a second of physics at the default step);
    // game time beyond it is dropped, as the real time past maximumDeltaTime is.
    int maximumFixedStepsPerFrame = 50;
    // Game seconds since start-up (stands still while timeScale is 0).
    double time = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    // The last frame's real time as the frame was given it, uncapped.
    double realDeltaTime = 0;
    double fixedTime = 0;
    int64_t frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
};

}  // namespace rs
