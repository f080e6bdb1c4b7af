#pragma once
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/CommandLine.hpp"
#include "platform/app/FrameClock.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/prefs/SettingsFile.hpp"

struct SDL_Window;

namespace rs {

class SettingsStore;

// The application shell: the window and GL ES context (or none when headless), the audio
// device, the systems, the settings store and the main loop with its stop conditions.
class Application {
public:
    static constexpr size_t kMaxScriptBytes = 64u << 20;

    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Engine& engine() { return *engine_; }

    // Opens what the options ask for. On failure returns false with a message; the caller
    // exits with code 1 (a platform failure) or 2 (bad input, see badInput()). The files
    // named in the options are checked first, before any window or device opens.
    bool init(const AppOptions& options, std::string& error);
    bool badInput() const { return badInput_; }
    // Runs until the window closes, the game quits, a limit is reached or SIGTERM or SIGINT
    // arrives; returns the exit code: 1 when the screenshot or the event log could not be
    // written, 128 + the signal's number after a signal (the frame it came in is finished,
    // the stop hooks and the quit callbacks run as for any other end).
    int run();

    // Called once the systems exist and before the first scene loads (game-side hooks such
    // as autoplay drivers and the event log install themselves here).
    std::function<void(Application&)> onStarted;
    // Called once when the main loop ends, before the quit callbacks, with what ended it:
    // "frames", "seconds", "until-scene", "quit" (the window or the game asked) or "signal".
    std::function<void(Application&, const std::string& reason)> onStopped;
    // Where a frame's real time comes from when set: a replay gives the recorded frame's.
    // Returns nothing to let the clock (or the fixed 1/60 s) decide.
    std::function<std::optional<double>()> frameTimeSource;
    // Whether the next frame may run; while it says no the loop runs no frame and asks again
    // (an online match waits so for the peer's commands). Unset: every frame runs.
    std::function<bool()> frameReady;
    // Settings keys of the game's own, set before init: the store always keeps them, however
    // many other keys its file holds (the application adds the engine's own).
    SettingKeys settingsKeys;
    const AppOptions& options() const { return options_; }
    SDL_Window* window() const { return window_; }

private:
    bool openWindow(std::string& error);
    bool checkFiles(std::string& error);
    bool checkSettingsFolder(std::string& error);
    void shutdown();
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: run() hands each frame to its frame callback.
    void runInBrowser();
    void browserFrame();
    void finishInBrowser();
    // The screen's size from the page's canvas, before the first scene is laid out.
    void fitBrowserCanvas();
    int64_t webFrames_ = 0;
    double webElapsed_ = 0, webLast_ = 0, webFirst_ = 0;
    FrameClock webClock_;
    double webFrameMsTotal_ = 0, webFrameMsMax_ = 0;
#endif

    AppOptions options_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SettingsStore> prefs_;
    SDL_Window* window_ = nullptr;
    bool sdlStarted_ = false;
    bool badInput_ = false;
    bool minimised_ = false;
    std::vector<ScriptCommand> scriptCommands_;
    int eventsFd_ = -1;  // opened by checkFiles, handed to the event log
    // --check-figures, opened by checkFiles, closed with the application.
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, FileCloser> checkFigures_;
};

}  // namespace rs
