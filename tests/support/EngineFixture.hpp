#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "support/InputFeed.hpp"

namespace rs::test {

// A folder of its own under the system's temp folder, removed with everything in it when
// the object goes. Unique per test, so tests may run in parallel (ctest -j).
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The engine as a test drives it: headless, settings in a fresh temporary folder, a fixed
// real frame time of 1/60 s with 50 physics steps a second, every log line captured, and
// keys and pointers fed through one InputFeed. The physics world is optional: call
// physics() before building anything that carries a body.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr float kFixedStep = 0.02f;

    EngineFixture();
    ~EngineFixture() override;

    // Adds the physics world on first use.
    PhysicsWorld& physics();
    // Registers a scene under name (once) and loads it at once.
    void loadScene(const std::string& name, SceneManager::Builder build);

    void frames(int n) { engine.runFrames(n, kFrame); }
    // Whole frames covering the given seconds of real time.
    void seconds(double s);

    LogCapture log;
    TempFolder temp;
    SettingsStore store{temp.file("settings.txt")};
    Engine engine;
    InputFeed& input = engine.addSystem<InputFeed>();
};

}  // namespace rs::test
