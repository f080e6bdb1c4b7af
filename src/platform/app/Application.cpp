#include "platform/app/Application.hpp"

#include "platform/app/FrameClock.hpp"

#include <SDL.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/ads/HouseAdService.hpp"
#include "platform/app/EventLog.hpp"
#include "platform/app/SmoothMotion.hpp"
#include "platform/app/WindowFocus.hpp"
#include "platform/app/WindowState.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/AtomicFile.hpp"
#include "platform/core/DrawInterpolation.hpp"
#include "platform/core/Files.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Gamepads.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/input/SdlInput.hpp"
#include "platform/physics/PhysicsWatcher.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/prefs/Accessibility.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/render/GLRenderer.hpp"
#include "platform/render/NullRenderer.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/PadMenuFocus.hpp"

namespace rs {

namespace {

// SIGTERM or SIGINT asks the run to stop after the frame it is in, as a closed window does.
volatile std::sig_atomic_t gStopSignal = 0;
constexpr int kStopSignals[] = {SIGTERM, SIGINT};
struct sigaction gPreviousActions[2];
bool gHandlersInstalled = false;

extern "C" void onStopSignal(int signo) {
    gStopSignal = signo;
}

// Installed before SDL starts, so SDL leaves these signals to us. A signal that is ignored
// (a background job's SIGINT, nohup) stays ignored; a second one ends the process at once, for
// a run that cannot finish its frame.
void installStopHandlers() {
#ifndef __EMSCRIPTEN__
    gStopSignal = 0;
    for (int i = 0; i < 2; ++i) {
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(kStopSignals[i], nullptr, &gPreviousActions[i]);
        if (gPreviousActions[i].sa_handler != SIG_IGN) sigaction(kStopSignals[i], &action, nullptr);
    }
    gHandlersInstalled = true;
#endif
}

void restoreStopHandlers() {
    if (!gHandlersInstalled) return;
    for (int i = 0; i < 2; ++i) sigaction(kStopSignals[i], &gPreviousActions[i], nullptr);
    gHandlersInstalled = false;
}

}  // namespace

Application::Application() : engine_(std::make_unique<Engine>()) {}

Application::~Application() {
    shutdown();
}

void Application::shutdown() {
    restoreStopHandlers();
    if (eventsFd_ >= 0) ::close(eventsFd_);
    eventsFd_ = -1;
    // Objects and systems go before the window and SDL they draw and play through.
    engine_.reset();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
}

bool Application::openWindow(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) !=
        0) {
        // Audio or controllers missing must not stop the game; video is needed.
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot start SDL video: ") + SDL_GetError();
            return false;
        }
    }
    sdlStarted_ = true;
    GLRenderer::prepareWindowAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow("Ringside", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    if (!window_) {
        error = std::string("cannot open a window with OpenGL ES 3.0: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool Application::checkFiles(std::string& error) {
    // Everything named on the command line is checked before anything starts, so a bad path
    // is a usage error (exit 2), not a failure found at the end of a long run.
    if (!options_.scriptFile.empty()) {
        std::string text, why;
        if (!files::readRegular(options_.scriptFile, kMaxScriptBytes, text, why)) {
            error = "cannot read script file '" + Log::printable(options_.scriptFile) + "': " + why;
            return false;
        }
        std::vector<std::string> errors;
        scriptCommands_ = parseScript(text, errors, engine_->scenes().names());
        if (!errors.empty()) {
            error = "bad script '" + Log::printable(options_.scriptFile) + "':";
            for (auto& e : errors) error += "\n  " + e;
            return false;
        }
    }
    if (!options_.screenshotFile.empty()) {
        std::string why;
        if (!files::checkWritable(options_.screenshotFile, why)) {
            error =
                "cannot write screenshot '" + Log::printable(options_.screenshotFile) + "': " + why;
            return false;
        }
    }
    if (!options_.settingsPath.empty() && !checkSettingsFolder(error)) return false;
    if (!options_.eventsFile.empty() && options_.eventsFile != "-") {
        std::string why;
        eventsFd_ = files::openOutput(options_.eventsFile, files::OutputKind::Stream, why);
        if (eventsFd_ < 0) {
            error = "cannot write events to '" + Log::printable(options_.eventsFile) + "': " + why;
            return false;
        }
    }
    if (!options_.checkFigures.empty()) {
        checkFigures_.reset(std::fopen(options_.checkFigures.c_str(), "w"));
        if (!checkFigures_) {
            error = "cannot write check figures to '" + Log::printable(options_.checkFigures) + "'";
            return false;
        }
    }
    return true;
}

bool Application::checkSettingsFolder(std::string& error) {
    // Through a link the file that is saved is the link's target, in the target's folder.
    const std::string& given = options_.settingsPath;
    std::string file = files::resolveLinks(given);
    std::string dir = std::filesystem::path(file).parent_path().string();
    if (dir.empty()) dir = ".";
    std::string name = "settings '" + Log::printable(given) + "'";
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) {
        error = name + ": the folder '" + Log::printable(dir) + "' does not exist";
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = name + ": '" + Log::printable(dir) + "' is not a folder";
        return false;
    }
    if (::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        error = name + " is a folder";
        return false;
    }
    // Readable but not writable (a read-only disk, say): the run can still use what is there.
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        Log::warn(name + ": cannot write in the folder '" + Log::printable(dir) + "' (" +
                  std::strerror(errno) + "); settings will not be kept after this run");
    return true;
}

bool Application::init(const AppOptions& options, std::string& error) {
    options_ = options;
    // A reader that goes away must show as a failed write (EPIPE), not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    installStopHandlers();
    if (!checkFiles(error)) {
        badInput_ = true;
        return false;
    }
    Engine& e = *engine_;
    if (options_.seed) e.random().setSeed(*options_.seed);
    e.screen().setSize(options_.width, options_.height);
    Log::setQuiet(options_.headless);

    std::string path =
        options_.settingsPath.empty() ? SettingsStore::defaultPath() : options_.settingsPath;
    // The keys the program writes itself always fit in the store.
    SettingKeys keys = settingsKeys;
    keys.insert({kGraphicsQualityKey, kSmoothMotionKey, WindowState::kWidthKey,
                 WindowState::kHeightKey, WindowState::kFullscreenKey, Accessibility::kNoShakeKey,
                 Accessibility::kNoRumbleKey, Accessibility::kReducedFlashingKey,
                 Accessibility::kSideMarksKey});
    prefs_ = std::make_unique<SettingsStore>(path, std::move(keys));
    e.setPrefs(prefs_.get());

    if (!options_.headless) {
        if (!openWindow(error)) return false;
#ifdef __EMSCRIPTEN__
        fitBrowserCanvas();
#endif
        auto& sdlInput = e.addSystem<SdlInput>();
        sdlInput.window = window_;
        sdlInput.onQuit = [&e] { e.requestQuit(); };
        sdlInput.onMinimised = [this](bool m) {
            minimised_ = m;
            if (auto* audio = engine_->system<AudioSystem>()) audio->setPaused(m);
        };
        e.addSystem<WindowState>(window_, !options_.sizeGiven);
        e.addSystem<Gamepads>();
        e.addSystem<PadMenuFocus>();
        e.addSystem<WindowFocus>(window_);
    }
    if (!options_.scriptFile.empty()) {
        auto& script = e.addSystem<ScriptedInput>(std::move(scriptCommands_));
        script.locator = [this](const std::string& name) { return locateUiObject(*engine_, name); };
    }
    if (options_.eventsFile == "-") {
        e.addSystem<EventLog>("-");
    } else if (eventsFd_ >= 0) {
        e.addSystem<EventLog>(eventsFd_, "'" + Log::printable(options_.eventsFile) + "'");
        eventsFd_ = -1;
    }
    e.addSystem<DrawInterpolation>();
    applySmoothMotion(e);
    e.addSystem<PhysicsWorld>();
    if (options_.check) e.addSystem<PhysicsWatcher>().writeFiguresTo(checkFigures_.get());
    e.addSystem<EventSystem>();
    e.addSystem<HouseAdService>();
    // Game logic reads whether sounds still play; a real device answers from its own thread,
    // so a screenshot run mixes silently like a headless one and repeats frame for frame.
    e.addSystem<AudioSystem>(!options_.headless && options_.screenshotFile.empty());
    int stored = prefs_->getInt(kGraphicsQualityKey, -1);
    bool known = stored >= 0 && stored <= 2;
    if (options_.headless) {
        auto& r = e.addSystem<NullRenderer>();
        if (known) r.setQuality(static_cast<GraphicsQuality>(stored));
        // No frame is drawn, so no pose is ever drawn between two steps.
        e.system<DrawInterpolation>()->setDrawn(r.drawsFrames());
    } else {
        auto& r = e.addSystem<GLRenderer>(window_);
        if (!r.ok()) {
            error = "cannot create an OpenGL ES 3.0 context: " + r.error();
            return false;
        }
        // Only a screenshot reads a frame back after its swap.
        r.keepFrames(!options_.screenshotFile.empty());
        // The stored quality, or one measured on the first frames and then stored.
        if (known) {
            r.setQuality(static_cast<GraphicsQuality>(stored));
        } else {
            r.pickQuality([this](GraphicsQuality picked) {
                Log::info(std::string("graphics quality: ") + qualityName(picked));
                prefs_->setInt(kGraphicsQualityKey, static_cast<int>(picked));
            });
        }
    }
    if (onStarted) onStarted(*this);
    return true;
}

int Application::run() {
    Engine& e = *engine_;
    if (options_.scene.empty()) {
        if (e.scenes().sceneCount() == 0) {
            Log::error("no scenes are registered");
            return 1;
        }
        e.scenes().load(0);
    } else {
        e.scenes().load(options_.scene);
    }
    e.scenes().performPending();
#ifdef __EMSCRIPTEN__
    runInBrowser();
    return 0;
#endif

    using Clock = std::chrono::steady_clock;
    const bool fixed = options_.fixedFrameTime();
    FrameClock frameClock;
    auto last = Clock::now();
    int64_t frames = 0;
    double elapsed = 0;
    bool untilReached = false;
    std::string reason = "quit";
    while (!e.quitRequested()) {
        if (gStopSignal) {
            reason = "signal";
            break;
        }
        if (options_.frames && frames >= *options_.frames) {
            reason = "frames";
            break;
        }
        if (options_.seconds && elapsed + 1e-9 >= *options_.seconds) {
            reason = "seconds";
            break;
        }
        if (frameReady && !frameReady()) {
            // Nothing to run: give the core back for a moment instead of spinning.
            std::this_thread::sleep_for(std::chrono::microseconds(fixed ? 100 : 1000));
            continue;
        }
        double dt = 1.0 / 60.0;
        if (!fixed) {
            auto now = Clock::now();
            dt = frameClock.next(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        if (frameTimeSource)
            if (std::optional<double> given = frameTimeSource()) dt = *given;
        e.frame(dt);
        ++frames;
        elapsed += dt;
        if (!options_.untilScene.empty() && e.scenes().activeSceneName() == options_.untilScene) {
            untilReached = true;
            reason = "until-scene";
            break;
        }
        if (!fixed && !e.drawingSkipped()) {
            // Without vsync (or while minimised) hold the frame rate at the target.
            double target = 1.0 / std::max(1, e.time().targetFrameRate);
            double spent = std::chrono::duration<double>(Clock::now() - last).count();
            if (minimised_ || spent < target * 0.5)
                std::this_thread::sleep_for(std::chrono::duration<double>(target - spent));
        }
    }
    int code = 0;
    const int signo = gStopSignal;
    if (!options_.untilScene.empty() && !untilReached && !e.quitRequested() && !signo) {
        Log::error("scene \"" + options_.untilScene + "\" was not reached");
        code = 1;
    }
    if (!options_.screenshotFile.empty()) {
        auto* r = e.system<GLRenderer>();
        std::string why = "nothing is rendered in a headless run";
        if (!r || !r->saveScreenshot(options_.screenshotFile, &why)) {
            Log::error("could not write screenshot '" + options_.screenshotFile + "': " + why);
            code = 1;
        }
    }
    if (onStopped) onStopped(*this, reason);
    e.applicationQuit();
    if (auto* log = e.system<EventLog>(); log && log->failed()) code = 1;
    if (auto* w = e.system<PhysicsWatcher>())
        std::fprintf(stderr, "check: %s\n", w->figures().c_str());
    if (auto* w = e.system<PhysicsWatcher>(); w && w->failures() > 0) {
        Log::error("check: " + std::to_string(w->failures()) + " fault(s) in " +
                   std::to_string(w->framesChecked()) + " frames");
        code = 1;
    }
    // Stopped by a signal: the shell's status for it, once the run has ended in order.
    return signo ? 128 + signo : code;
}

}  // namespace rs
