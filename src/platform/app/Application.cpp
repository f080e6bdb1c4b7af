#include "platform/app/Application.hpp"

#include <SDL.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/ads/HouseAdService.hpp"
#include "platform/app/EventLog.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/input/SdlInput.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/render/GLRenderer.hpp"
#include "platform/render/NullRenderer.hpp"
#include "platform/ui/EventSystem.hpp"

namespace rs {

Application::Application() : engine_(std::make_unique<Engine>()) {}

Application::~Application() {
    shutdown();
}

void Application::shutdown() {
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

bool Application::installScript(std::string& error) {
    std::ifstream in(options_.scriptFile);
    if (!in) {
        error = "cannot read script file '" + options_.scriptFile + "'";
        badInput_ = true;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    auto commands = parseScript(text.str(), errors);
    if (!errors.empty()) {
        error = "bad script '" + options_.scriptFile + "':";
        for (auto& e : errors) error += "\n  " + e;
        badInput_ = true;
        return false;
    }
    auto& script = engine_->addSystem<ScriptedInput>(std::move(commands));
    script.locator = [this](const std::string& name) { return locateUiObject(*engine_, name); };
    return true;
}

bool Application::init(const AppOptions& options, std::string& error) {
    options_ = options;
    Engine& e = *engine_;
    if (options_.seed) e.random().setSeed(*options_.seed);
    e.screen().setSize(options_.width, options_.height);
    Log::setQuiet(options_.headless);

    std::string path =
        options_.settingsPath.empty() ? SettingsStore::defaultPath() : options_.settingsPath;
    prefs_ = std::make_unique<SettingsStore>(path);
    e.setPrefs(prefs_.get());

    if (!options_.headless) {
        if (!openWindow(error)) return false;
        auto& sdlInput = e.addSystem<SdlInput>();
        sdlInput.window = window_;
        sdlInput.onQuit = [&e] { e.requestQuit(); };
        sdlInput.onMinimised = [this](bool m) {
            minimised_ = m;
            if (auto* audio = engine_->system<AudioSystem>()) audio->setPaused(m);
        };
    }
    if (!options_.scriptFile.empty() && !installScript(error)) return false;
    if (!options_.eventsFile.empty() && !e.addSystem<EventLog>(options_.eventsFile).ok()) {
        error = "cannot write events to '" + options_.eventsFile + "'";
        badInput_ = true;
        return false;
    }
    e.addSystem<PhysicsWorld>();
    e.addSystem<EventSystem>();
    e.addSystem<HouseAdService>();
    e.addSystem<AudioSystem>(!options_.headless);
    if (options_.headless) {
        e.addSystem<NullRenderer>();
    } else {
        auto& r = e.addSystem<GLRenderer>(window_);
        if (!r.ok()) {
            error = "cannot create an OpenGL ES 3.0 context: " + r.error();
            return false;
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
    auto last = Clock::now();
    int64_t frames = 0;
    double elapsed = 0;
    bool untilReached = false;
    while (!e.quitRequested()) {
        if (options_.frames && frames >= *options_.frames) break;
        if (options_.seconds && elapsed + 1e-9 >= *options_.seconds) break;
        double dt = 1.0 / 60.0;
        if (!fixed) {
            auto now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        e.frame(dt);
        ++frames;
        elapsed += dt;
        if (!options_.untilScene.empty() && e.scenes().activeSceneName() == options_.untilScene) {
            untilReached = true;
            break;
        }
        if (!fixed) {
            // Without vsync (or while minimised) hold the frame rate at the target.
            double target = 1.0 / std::max(1, e.time().targetFrameRate);
            double spent = std::chrono::duration<double>(Clock::now() - last).count();
            if (minimised_ || spent < target * 0.5)
                std::this_thread::sleep_for(std::chrono::duration<double>(target - spent));
        }
    }
    int code = 0;
    if (!options_.untilScene.empty() && !untilReached && !e.quitRequested()) {
        Log::error("scene \"" + options_.untilScene + "\" was not reached");
        code = 1;
    }
    if (!options_.screenshotFile.empty()) {
        auto* r = e.system<GLRenderer>();
        if (!r || !r->saveScreenshot(options_.screenshotFile)) {
            Log::error("could not write screenshot '" + options_.screenshotFile + "'");
            code = 1;
        }
    }
    e.applicationQuit();
    return code;
}

}  // namespace rs
