#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/app/Application.hpp"
#include "platform/core/Engine.hpp"
#include "support/EngineFixture.hpp"

using namespace rs;

namespace {

struct QuitWatcher : Component {
    static inline int quits = 0;
    static inline int frames = 0;
    void update() override {
        // Closing the window arrives as SDL's quit event, like the close button.
        if (++frames == 3) {
            SDL_Event ev{};
            ev.type = SDL_QUIT;
            SDL_PushEvent(&ev);
        }
    }
    void onApplicationQuit() override { ++quits; }
};

}  // namespace

TEST(Application, ClosingTheWindowQuitsCleanlyAndRunsQuitCallbacks) {
    Application app;
    app.engine().scenes().add("only",
                              [](Scene& s) { s.createObject("W").addComponent<QuitWatcher>(); });
    test::TempFolder temp;
    AppOptions o;
    o.settingsPath = temp.file("settings.txt");
    o.width = 320;
    o.height = 240;
    std::string err;
    if (!app.init(o, err)) GTEST_SKIP() << "no window could be opened here: " << err;
    EXPECT_EQ(app.run(), 0);
    // The event is read at the start of the next frame, which still runs to its end.
    EXPECT_EQ(QuitWatcher::frames, 4);
    EXPECT_EQ(QuitWatcher::quits, 1);
}

TEST(Application, HeadlessRunStopsAtItsFrameLimit) {
    Application app;
    app.engine().scenes().add("only", [](Scene& s) { s.createObject("X"); });
    AppOptions o;
    o.headless = true;
    o.frames = 600;
    test::TempFolder temp;
    o.settingsPath = temp.file("settings.txt");
    std::string err;
    ASSERT_TRUE(app.init(o, err)) << err;
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.engine().time().frameCount, 600);
    EXPECT_NEAR(app.engine().time().time, 10.0, 1e-6);
}
