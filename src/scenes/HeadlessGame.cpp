/*
 * Sets up an engine with its own settings file, physics, UI events and registered scenes, so
 * fights can run without a window. The constructor wires everything, startFight() then loads a
 * scene, and the caller advances it frame by frame.
 */
#include "scenes/HeadlessGame.hpp"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "opponents/AutoplayDriver.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/ui/EventSystem.hpp"
#include "scenes/SceneRegistry.hpp"

namespace rs {

namespace {
// With the process id this keeps file names apart, so two games in one process get endings such as
// _812_0 and _812_1.
std::atomic<int> counter{0};
}

HeadlessGame::HeadlessGame(uint64_t seed, bool autoRed, bool autoBlue)
    : path_((std::filesystem::temp_directory_path() /
             ("ringside_headless_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) +
              ".txt"))
                .string()),
      store_(std::make_unique<SettingsStore>(path_, gameSettingsKeys())) {
    Log::setQuiet(true);
    engine_.setPrefs(store_.get());
    engine_.screen().setSize(1280, 720);
    engine_.random().setSeed(seed);
    engine_.addSystem<PhysicsWorld>();
    engine_.addSystem<EventSystem>();
    if (autoRed || autoBlue) engine_.addSystem<AutoplayDriver>(autoRed, autoBlue, seed);
    registerScenes(engine_.scenes());
}

HeadlessGame::~HeadlessGame() {
    std::filesystem::remove(path_);
}

bool HeadlessGame::startFight(const std::string& scene) {
    // The settings go in first because the scene is loaded immediately afterwards.
    setUpDirectFight(*store_, scene);
    return engine_.scenes().loadNow(scene);
}

}  // namespace rs
