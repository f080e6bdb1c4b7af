// Every registered scene, started the way the application starts it headless, runs a few
// seconds without a single error line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Application.hpp"
#include "platform/core/Log.hpp"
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
