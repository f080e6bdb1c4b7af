#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "frontend/MusicKeeper.hpp"
#include "match/MatchController.hpp"
#include "platform/ads/HouseAdService.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/ui/EventSystem.hpp"
#include "scenes/SceneRegistry.hpp"
#include "support/InputFeed.hpp"

namespace rs::test {

// The real game headless: every scene registered, physics, UI events, the house adverts,
// the null audio device and a settings store in a fresh temp folder, at 60 frames a second.
// Application-wide statics start as a fresh run has them.
class GameWorld : public ::testing::Test {
protected:
    std::filesystem::path dir = makeDir();
    SettingsStore store{(dir / "settings.txt").string()};
    Engine engine;
    // Keys and pointers reach Input in the next frame's input poll, as a backend would.
    InputFeed& feed = engine.addSystem<InputFeed>();
    PhysicsWorld& world = engine.addSystem<PhysicsWorld>();
    EventSystem& events = engine.addSystem<EventSystem>();
    HouseAdService& ads = engine.addSystem<HouseAdService>();
    AudioSystem& audio = engine.addSystem<AudioSystem>(false);

    GameWorld() {
        engine.setPrefs(&store);
        registerScenes(engine.scenes());
        MusicKeeper::musicStarted = true;
        MatchController::fightPaused = false;
    }
    ~GameWorld() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static std::filesystem::path makeDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rs_game_XXXXXX").string();
        return mkdtemp(tmpl.data()) ? tmpl : std::string();
    }

    void load(const std::string& name) {
        ASSERT_TRUE(engine.scenes().loadNow(name)) << name;
        engine.runFrames(1);
    }
    void seconds(double s) { engine.runFrames(static_cast<int>(std::lround(s * 60))); }
    // Runs frames until a scene of that name is active (at most maxSeconds of frames).
    bool until(const std::string& scene, double maxSeconds = 30) {
        for (int i = 0; i < maxSeconds * 60; ++i) {
            if (engine.scenes().activeSceneName() == scene) return true;
            engine.runFrames(1);
        }
        return engine.scenes().activeSceneName() == scene;
    }
    GameObject* find(const char* name) { return engine.scene().find(name); }
    // Any object of the scene by name, hidden ones too.
    GameObject* findAny(const std::string& name) {
        for (auto& o : engine.scene().objects())
            if (o->name == name && !o->isDestroyed()) return o.get();
        return nullptr;
    }
    template <class T>
    T* component(const std::string& name) {
        GameObject* o = findAny(name);
        return o ? o->getComponent<T>() : nullptr;
    }
    bool shown(const std::string& name) {
        GameObject* o = findAny(name);
        return o && o->activeInHierarchy();
    }
    // A tap on a named UI object with the mouse: down this frame, up the next.
    void tap(const char* name) {
        auto at = locateUiObject(engine, name);
        ASSERT_TRUE(at.has_value()) << name << " is not on screen";
        feed.down(-1, *at);
        engine.runFrames(1);
        feed.up(-1, *at);
        engine.runFrames(1);
    }
    void press(const char* key) {
        feed.key(key, true);
        engine.runFrames(1);
        feed.key(key, false);
    }
};

}  // namespace rs::test
