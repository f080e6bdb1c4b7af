#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

#include "platform/app/Application.hpp"
#include "platform/core/DrawInterpolation.hpp"
#include "platform/core/Engine.hpp"
#include "platform/prefs/SettingsStore.hpp"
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

// Poses to draw between physics steps are worked out only for a renderer that draws frames.
TEST(Application, OnlyADrawingRendererGetsPosesBetweenSteps) {
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        Application app;
        app.engine().scenes().add("only", [](Scene& s) { s.createObject("X"); });
        test::TempFolder temp;
        AppOptions o;
        o.headless = headless;
        o.settingsPath = temp.file("settings.txt");
        o.width = 320;
        o.height = 240;
        std::string err;
        if (!app.init(o, err)) {
            ASSERT_FALSE(headless) << err;
            GTEST_SKIP() << "no window could be opened here: " << err;
        }
        auto* draw = app.engine().system<DrawInterpolation>();
        ASSERT_NE(draw, nullptr);
        EXPECT_EQ(draw->recording(), !headless);
    }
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

namespace {

// Sends the process a signal in its third frame, as `kill` or Ctrl-C would, and writes a
// setting when the application quits (what a run saves at its end).
struct SignalSender : Component {
    static inline int signo = 0;
    static inline int frames = 0;
    void update() override {
        if (++frames == 3) std::raise(signo);
    }
    void onApplicationQuit() override { engine().prefs().setInt("savedAtQuit", frames); }
};

}  // namespace

// SIGTERM and SIGINT end a run as a closed window does: the frame is finished, the stop hook
// and the quit callbacks run, and the status is the shell's one for the signal.
TEST(Application, TermAndIntEndTheRunInOrderWithTheSignalsStatus) {
    for (bool headless : {true, false}) {
        for (int signo : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(std::string(headless ? "headless " : "window ") + strsignal(signo));
            SignalSender::signo = signo;
            SignalSender::frames = 0;
            Application app;
            app.engine().scenes().add(
                "only", [](Scene& s) { s.createObject("S").addComponent<SignalSender>(); });
            std::string stoppedBy;
            app.onStopped = [&](Application&, const std::string& reason) { stoppedBy = reason; };
            test::TempFolder temp;
            AppOptions o;
            o.headless = headless;
            o.frames = 1000;
            o.width = 320;
            o.height = 240;
            o.settingsPath = temp.file("settings.txt");
            std::string err;
            if (!app.init(o, err)) {
                EXPECT_FALSE(headless) << err;
                continue;  // no window can be opened here
            }
            EXPECT_EQ(app.run(), 128 + signo);
            EXPECT_EQ(SignalSender::frames, 3);
            EXPECT_EQ(stoppedBy, "signal");
            EXPECT_EQ(SettingsStore(o.settingsPath).getInt("savedAtQuit", 0), 3);
        }
    }
    // The handlers go with the application: a signal now would act as it did before.
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}
