// Every registered scene, started the way the application starts it headless, runs a few
// seconds without a single error line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/app/Application.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "scenes/SceneRegistry.hpp"
#include "support/EngineFixture.hpp"

namespace rs::test {
namespace {

std::vector<std::string> registeredScenes() {
    Engine engine;
    registerScenes(engine.scenes());
    return engine.scenes().names();
}

class SceneLoads : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneLoads, RunsThreeSecondsHeadlessWithoutErrors) {
    TempFolder temp;
    LogCapture log;
    Application app;
    registerScenes(app.engine().scenes());
    installGameHooks(app);
    AppOptions o;
    o.scene = GetParam();
    o.headless = true;
    o.seconds = 3;
    o.settingsPath = temp.file("settings.txt");
    std::string err;
    ASSERT_TRUE(app.init(o, err)) << err;
    EXPECT_EQ(app.run(), 0);
    EXPECT_GE(app.engine().time().frameCount, 180);
    for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Registered, SceneLoads, ::testing::ValuesIn(registeredScenes()),
                         [](const auto& p) { return p.param; });

}  // namespace
}  // namespace rs::test

namespace rs::test {
namespace {

// A settings file filled with keys of no one's: the game's own keys still fit, so a fight
// started straight away is set up (round 0, no stars) and every key the game writes is kept.
TEST(GameSettingsKeys, FitInAStoreFullOfOtherKeys) {
    TempFolder temp;
    std::string text = "ringside-settings 1\n";
    for (size_t i = 0; i < settings_file::kMaxEntries + 10; ++i)
        text += "int A" + std::to_string(i) + " 1\n";
    text += "int score1int 4\nint roundint 7\nend\n";
    std::ofstream(temp.file("settings.txt")) << text;
    LogCapture log;
    Application app;
    registerScenes(app.engine().scenes());
    installGameHooks(app);
    AppOptions o;
    o.scene = "3_singlePlayer";
    o.headless = true;
    o.frames = 2;
    o.settingsPath = temp.file("settings.txt");
    std::string err;
    ASSERT_TRUE(app.init(o, err)) << err;
    SettingsStore& store = app.engine().prefs();
    EXPECT_EQ(store.getInt("score1int", -1), 0);
    EXPECT_EQ(store.getInt("roundint", -1), 0);
    EXPECT_EQ(store.getInt("whatplayer", -1), 1);
    int n = 0;
    for (const std::string& key : gameSettingsKeys()) {
        store.setInt(key, ++n);
        EXPECT_EQ(store.getInt(key, 0), n) << key;
    }
    EXPECT_GE(n, 18);  // the ten of the game and the eight of the key map
    EXPECT_EQ(log.count("the store is full"), 0);
    store.setInt("someoneElse", 1);
    EXPECT_EQ(log.count("the store is full"), 1);
}

}  // namespace
}  // namespace rs::test
