// The browser's side of Application::run: the page's frame callback drives the frames,
// since a page that loops inside main never draws.
#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/app/Application.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"

extern "C" void rs_web_keep_helpers();

namespace {

// The page's handles on the running game (Module.rsLocate, rsTime, rsStop in WebLibrary.js),
// so a browser test can touch what the player sees where it is drawn.
rs::Application* webApp = nullptr;
char webName[128];
char webAnswer[128];
std::string webTargets;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* rs_web_name_buffer() {
    return webName;
}

// Where the UI object named in the name buffer is drawn: its centre and the screen size,
// both in the screen's (device) pixels, as JSON; "null" when it is not on screen.
EMSCRIPTEN_KEEPALIVE const char* rs_web_locate() {
    webName[sizeof webName - 1] = 0;
    std::optional<rs::Vector2> at;
    if (webApp) at = rs::locateUiObject(webApp->engine(), webName);
    if (!at) return "null";
    const rs::Screen& s = webApp->engine().screen();
    std::snprintf(webAnswer, sizeof webAnswer, "{\"x\":%.1f,\"y\":%.1f,\"width\":%d,\"height\":%d}",
                  static_cast<double>(at->x), static_cast<double>(at->y), s.width, s.height);
    return webAnswer;
}

// Every control a finger can press now (buttons, sliders, toggles), as a JSON list of
// {"name", "x", "y", "w", "h"} in the screen's pixels, for a check that the page's own
// controls lie over none of them.
EMSCRIPTEN_KEEPALIVE const char* rs_web_tap_targets() {
    webTargets = "[";
    if (webApp)
        for (rs::Selectable* c : webApp->engine().scene().findObjectsOfType<rs::Selectable>()) {
            const rs::GameObject& o = c->gameObject();
            if (!c->enabled() || !c->interactable || !o.activeInHierarchy()) continue;
            rs::UiRect r = rs::layoutOf(o).screenRect();
            char item[256];
            std::snprintf(item, sizeof item,
                          "%s{\"name\":\"%s\",\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f}",
                          webTargets.size() > 1 ? "," : "", o.name.c_str(),
                          static_cast<double>(r.x), static_cast<double>(r.y),
                          static_cast<double>(r.width), static_cast<double>(r.height));
            webTargets += item;
        }
    webTargets += "]";
    return webTargets.c_str();
}

// The game's clock, the one scripts are timed by.
EMSCRIPTEN_KEEPALIVE double rs_web_time() {
    return webApp ? webApp->engine().time().realtimeSinceStartup : 0.0;
}

// Ends the run at the next frame as a quit would.
EMSCRIPTEN_KEEPALIVE void rs_web_stop() {
    if (webApp) webApp->engine().requestQuit();
}

}  // extern "C"

namespace rs {

void Application::runInBrowser() {
    webApp = this;
    rs_web_keep_helpers();
    webLast_ = emscripten_get_now();
    // 0 fps: the browser's animation frame, paced by the display.
    emscripten_set_main_loop_arg([](void* app) { static_cast<Application*>(app)->browserFrame(); },
                                 this, 0, 0);
}

// The window opens at the command line's size and takes the canvas's only at the first
// frame; the first scene, laid out before it, was laid out sideways on an upright phone.
void Application::fitBrowserCanvas() {
    double cssW = 0, cssH = 0;
    if (options_.sizeGiven || emscripten_get_element_css_size("#canvas", &cssW, &cssH) != 0 ||
        cssW < 1 || cssH < 1)
        return;
    double ratio = emscripten_get_device_pixel_ratio();
    SDL_SetWindowSize(window_, static_cast<int>(cssW), static_cast<int>(cssH));
    engine_->screen().setSize(static_cast<int>(std::lround(cssW * ratio)),
                              static_cast<int>(std::lround(cssH * ratio)));
}

void Application::browserFrame() {
    Engine& e = *engine_;
    bool done = e.quitRequested() || (options_.frames && webFrames_ >= *options_.frames) ||
                (options_.seconds && webElapsed_ + 1e-9 >= *options_.seconds);
    if (done) {
        finishInBrowser();
        return;
    }
    if (frameReady && !frameReady()) return;
    double now = emscripten_get_now();
    double dt = options_.fixedFrameTime() ? 1.0 / 60.0 : webClock_.next((now - webLast_) / 1000.0);
    webLast_ = now;
    if (webFrames_ == 0) webFirst_ = now;
    auto given = [this](double measured) {
        if (frameTimeSource)
            if (std::optional<double> g = frameTimeSource()) return *g;
        return measured;
    };
    e.frame(given(dt));
    // Frames run ahead without drawing (a replay's fast forward) fill the rest of the callback.
    while (e.drawingSkipped() && !e.quitRequested() && emscripten_get_now() - now < 25 &&
           (!frameReady || frameReady()))
        e.frame(given(1.0 / 60.0));
    // The cost of the frame itself, apart from the wait for the next animation frame.
    double spent = emscripten_get_now() - now;
    webFrameMsTotal_ += spent;
    webFrameMsMax_ = std::max(webFrameMsMax_, spent);
    ++webFrames_;
    webElapsed_ += dt;
    if (!options_.untilScene.empty() && e.scenes().activeSceneName() == options_.untilScene)
        finishInBrowser();
}

void Application::finishInBrowser() {
    emscripten_cancel_main_loop();
    Engine& e = *engine_;
    int code = 0;
    if (!options_.untilScene.empty() && e.scenes().activeSceneName() != options_.untilScene &&
        !e.quitRequested()) {
        Log::error("scene \"" + options_.untilScene + "\" was not reached");
        code = 1;
    }
    e.applicationQuit();
    // Mean cost inside a frame (the GL calls only queue work for the browser's GPU process),
    // and the mean wall time from one frame to the next, which includes that work.
    double mean = webFrames_ ? webFrameMsTotal_ / static_cast<double>(webFrames_) : 0.0;
    double period =
        webFrames_ > 1 ? (webLast_ - webFirst_) / static_cast<double>(webFrames_ - 1) : 0.0;
    std::printf(
        "ringside: stopped after %lld frames, frame mean %.3f ms, max %.3f ms, period %.3f ms\n",
        static_cast<long long>(webFrames_), mean, webFrameMsMax_, period);
    std::fflush(stdout);
    // The page shows the end and the browser test waits for it.
    std::string js = "if (Module.onGameStopped) Module.onGameStopped(" + std::to_string(code) + ")";
    emscripten_run_script(js.c_str());
}

}  // namespace rs
#endif
