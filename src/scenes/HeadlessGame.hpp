#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/prefs/SettingsStore.hpp"

namespace rs {

// The game as `ringside --headless` runs it, for benchmarks and tuning tools: the engine
// with physics and UI events, the game's scenes, a settings store of its own in a temp file
// (removed with it), a fixed 1/60 s frame and optional autoplay drivers.
class HeadlessGame {
public:
    HeadlessGame(uint64_t seed, bool autoRed, bool autoBlue);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Engine& engine() { return engine_; }
    SettingsStore& store() { return *store_; }
    // Loads a fight scene the way a direct start does (mode, round 0, no stars).
    bool startFight(const std::string& scene);
    void frame() { engine_.frame(1.0 / 60.0); }

private:
    std::string path_;
    std::unique_ptr<SettingsStore> store_;
    Engine engine_;
};

}  // namespace rs
