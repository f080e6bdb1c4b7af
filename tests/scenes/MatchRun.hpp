#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "names/EventNames.hpp"
#include "names/SceneNames.hpp"
#include "opponents/AutoplayDriver.hpp"
#include "platform/app/EventLog.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/ui/EventSystem.hpp"
#include "scenes/MatchEventLog.hpp"
#include "scenes/SceneRegistry.hpp"

namespace rs::test {

// One event-log line, its fields as raw JSON text (strings without their quotes).
struct Event {
    std::string name;
    std::map<std::string, std::string> f;
    double num(const std::string& k) const { return std::stod(f.at(k)); }
};

inline std::vector<Event> readEvents(const std::string& path) {
    std::vector<Event> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        Event e;
        // Flat objects of numbers and plain strings: split on commas and colons.
        std::string body = line.substr(1, line.size() - 2);
        size_t pos = 0;
        while (pos < body.size()) {
            size_t colon = body.find(':', pos), comma = body.find(',', colon);
            if (colon == std::string::npos) break;
            if (comma == std::string::npos) comma = body.size();
            std::string k = body.substr(pos + 1, colon - pos - 2);
            std::string v = body.substr(colon + 1, comma - colon - 1);
            if (!v.empty() && v.front() == '"') v = v.substr(1, v.size() - 2);
            e.f[k] = v;
            pos = comma + 1;
        }
        e.name = e.f["event"];
        out.push_back(e);
    }
    return out;
}

// The game as the application runs it headless: real engine, physics, UI events, the
// game's scenes, the match event log into a file of this test's own, autoplay drivers.
class MatchRun : public ::testing::Test {
protected:
    std::string base = (std::filesystem::temp_directory_path() /
                        ("ringside_match_" + std::to_string(::getpid()) + "_" + testName()))
                           .string();
    // Parameterised names hold slashes.
    static std::string testName() {
        std::string n = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& ch : n)
            if (ch == '/') ch = '_';
        return n;
    }
    std::string prefsPath = base + "_prefs.txt";
    std::string eventsPath = base + "_events.jsonl";
    SettingsStore store{prefsPath};
    Engine engine;

    ~MatchRun() override {
        std::filesystem::remove(prefsPath);
        std::filesystem::remove(eventsPath);
    }

    // Plays from scene until the winner scene or the game-time limit; returns the log.
    std::vector<Event> play(const std::string& scene, bool red, bool blue, uint64_t seed,
                            double maxGameSeconds) {
        engine.setPrefs(&store);
        engine.screen().setSize(1280, 720);
        engine.random().setSeed(seed);
        auto& log = engine.addSystem<EventLog>(eventsPath);
        EXPECT_TRUE(log.ok()) << eventsPath;
        engine.addSystem<PhysicsWorld>();
        engine.addSystem<EventSystem>();
        engine.addSystem<AutoplayDriver>(red, blue, seed);
        engine.addSystem<MatchEventLog>(log);
        registerScenes(engine.scenes());
        setUpDirectFight(store, scene);
        EXPECT_TRUE(engine.scenes().loadNow(scene));
        while (engine.scenes().activeSceneName() != scene_names::winner &&
               engine.time().time < maxGameSeconds)
            engine.frame(1.0 / 60.0);
        log.write(event_names::end, {EventLog::str(event_fields::reason, "test")});
        return readEvents(eventsPath);
    }
};

}  // namespace rs::test
