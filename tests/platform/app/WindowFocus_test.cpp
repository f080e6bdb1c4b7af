// The window leaving the player's hands, reported once per change; coming back is reported
// but starts nothing by itself.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/app/Application.hpp"
#include "platform/app/WindowFocus.hpp"
#include "support/EngineFixture.hpp"

using namespace rs;

namespace {

// Only queues the event: nothing reacts until the next engine frame reads SDL's queue. The
// window's id goes with it, as it does in an event SDL sends itself.
void windowEvent(SDL_Window* w, SDL_WindowEventID what) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = static_cast<Uint8>(what);
    ev.window.windowID = SDL_GetWindowID(w);
    SDL_PushEvent(&ev);
}

TEST(WindowFocus, LossAndReturnReportedOncePerChange) {
    Application app;
    app.engine().scenes().add("empty", [](Scene&) {});
    test::TempFolder temp;
    AppOptions o;
    o.settingsPath = temp.file("settings.txt");
    o.width = 320;
    o.height = 240;
    std::string err;
    if (!app.init(o, err)) GTEST_SKIP() << "no window could be opened here: " << err;
    app.engine().scenes().load("empty");
    auto* focus = app.engine().system<WindowFocus>();
    ASSERT_NE(focus, nullptr);
    std::string log;
    focus->onLost = [&] { log += "lost "; };
    focus->onRegained = [&] { log += "back "; };

    // Each row starts from the state the one before it left, so their order matters. logAfter is
    // the whole log so far, not what the row adds: "lost " twice running means the second event
    // reported nothing.
    struct Step {
        SDL_WindowEventID event;
        const char* logAfter;
        bool lostThisFrame;
    } steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, "lost ", true},
        {SDL_WINDOWEVENT_MINIMIZED, "lost ", false},  // already gone: no second report
        {SDL_WINDOWEVENT_FOCUS_GAINED, "lost back ", false},
        {SDL_WINDOWEVENT_MINIMIZED, "lost back lost ", true},
    };
    for (const auto& s : steps) {
        windowEvent(app.window(), s.event);
        app.engine().frame(1.0 / 60);
        EXPECT_EQ(log, s.logAfter);
        EXPECT_EQ(focus->lostThisFrame(), s.lostThisFrame) << s.logAfter;
    }
    // A frame without any event. The last row lost the window, so this shows that lostThisFrame()
    // holds for one frame only while the loss itself stays.
    app.engine().frame(1.0 / 60);
    EXPECT_FALSE(focus->lostThisFrame());
    EXPECT_FALSE(focus->active());  // nothing came back by itself
    // The test steps frames itself instead of calling run(), so it also ends the application
    // itself.
    app.engine().applicationQuit();
}

}  // namespace
