// The window given back as the player left it: size and fullscreen through the settings
// store, F11, and --size winning over the remembered size. Real SDL windows (offscreen).
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/app/Application.hpp"
#include "platform/app/WindowState.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "support/EngineFixture.hpp"

using namespace rs;

namespace {

// One run of the application on a given settings file. Making a second one with the same path,
// after quit() on the first, stands for a restart.
struct Window {
    std::unique_ptr<Application> app = std::make_unique<Application>();
    bool ok = false;
    std::string error;

    // The default 640x480 differs from the 900x600 the tests store, so a restored size can't be
    // mistaken for the one asked for. When init fails, ok stays false, error says why and no scene
    // is loaded; check ok before using the rest.
    Window(const std::string& settings, int w = 640, int h = 480, bool sizeGiven = false) {
        app->engine().scenes().add("empty", [](Scene&) {});
        AppOptions o;
        o.settingsPath = settings;
        o.width = w;
        o.height = h;
        o.sizeGiven = sizeGiven;
        ok = app->init(o, error);
        if (ok) app->engine().scenes().load("empty");
    }
    // Time is handed to the engine, not waited for: 10 frames of 0.1 count as one second.
    void frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) app->engine().frame(dt);
    }
    SDL_Window* sdl() const { return app->window(); }
    // SDL's desktop fullscreen flag contains the plain fullscreen bit, so either kind of
    // fullscreen gives true here.
    bool fullscreen() const { return SDL_GetWindowFlags(sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP; }
    // Both events are queued before a frame runs. The same struct is reused, so the release
    // carries the key set for the press.
    void pressF11() {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&ev);
        ev.type = SDL_KEYUP;
        SDL_PushEvent(&ev);
    }
    // Destroys the application too, so the next one on the same settings file doesn't overlap with
    // it. After this app is null, and the other methods must not be called.
    void quit() {
        app->engine().applicationQuit();
        app.reset();
    }
};

// Three runs share one settings file: the first stores a size, the second gets it back and goes
// fullscreen, the third starts fullscreen and leaves it.
TEST(WindowState, SizeAndFullscreenComeBackAfterARestart) {
    test::TempFolder temp;
    const std::string settings = temp.file("settings.txt");
    {
        Window w(settings);
        if (!w.ok) GTEST_SKIP() << "no window could be opened here: " << w.error;
        SDL_SetWindowSize(w.sdl(), 900, 600);
        w.frames(10);  // a second: the size has settled and is written
        // Read while the window is still open, so the size can't have been waiting for the quit to
        // be saved.
        SettingsStore check(settings);
        EXPECT_EQ(check.getInt(WindowState::kWidthKey), 900);
        EXPECT_EQ(check.getInt(WindowState::kHeightKey), 600);
        w.quit();
    }
    {
        Window w(settings);
        ASSERT_TRUE(w.ok) << w.error;
        int width = 0, height = 0;
        SDL_GetWindowSize(w.sdl(), &width, &height);
        EXPECT_EQ(width, 900);
        EXPECT_EQ(height, 600);
        EXPECT_FALSE(w.fullscreen());
        w.pressF11();
        w.frames(2);
        EXPECT_TRUE(w.fullscreen());
        EXPECT_TRUE(w.app->engine().system<WindowState>()->fullscreen());
        w.quit();
    }
    {
        Window w(settings);
        ASSERT_TRUE(w.ok) << w.error;
        EXPECT_TRUE(w.fullscreen());
        // The settings switch's way in; the windowed size is not lost to the screen's.
        EXPECT_TRUE(w.app->engine().system<WindowState>()->setFullscreen(false));
        w.frames(10);
        EXPECT_FALSE(w.fullscreen());
        w.quit();
        SettingsStore check(settings);
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(check.getInt(WindowState::kFullscreenKey, -1), 0);
        EXPECT_EQ(check.getInt(WindowState::kWidthKey), 900);
    }
}

// The two implausible cases are each wrong in one side only, and the other side must be dropped
// with it: 100x600 gives 640x480, not 640x600.
TEST(WindowState, GivenOrImplausibleSizesAreNotRestored) {
    struct Case {
        const char* what;
        int storedW, storedH;
        bool sizeGiven;
    } cases[] = {{"--size on the line", 900, 600, true},
                 {"too small to play in", 100, 600, false},
                 {"absurdly large", 900, 100000, false}};
    for (const auto& c : cases) {
        test::TempFolder temp;
        const std::string settings = temp.file("settings.txt");
        {
            // The store lives in its own block, so it is gone before the application opens the
            // file.
            SettingsStore s(settings);
            s.setInt(WindowState::kWidthKey, c.storedW);
            s.setInt(WindowState::kHeightKey, c.storedH);
        }
        Window w(settings, 640, 480, c.sizeGiven);
        if (!w.ok) GTEST_SKIP() << "no window could be opened here: " << w.error;
        int width = 0, height = 0;
        SDL_GetWindowSize(w.sdl(), &width, &height);
        EXPECT_EQ(width, 640) << c.what;
        EXPECT_EQ(height, 480) << c.what;
        w.quit();
    }
}

}  // namespace
