// The browser's side of Application::run: the page's frame callback drives the frames,
// since a page that loops inside main never draws.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/app/Application.hpp"
#include "platform/core/Log.hpp"

extern "C" void rs_web_keep_helpers();

namespace rs {

void Application::runInBrowser() {
    rs_web_keep_helpers();
    webLast_ = emscripten_get_now();
    // 0 fps: the browser's animation frame, paced by the display.
    emscripten_set_main_loop_arg([](void* app) { static_cast<Application*>(app)->browserFrame(); },
                                 this, 0, 0);
}

void Application::browserFrame() {
    Engine& e = *engine_;
    bool done = e.quitRequested() || (options_.frames && webFrames_ >= *options_.frames) ||
                (options_.seconds && webElapsed_ + 1e-9 >= *options_.seconds);
    if (done) {
        finishInBrowser();
        return;
    }
    double now = emscripten_get_now();
    double dt = options_.fixedFrameTime() ? 1.0 / 60.0 : (now - webLast_) / 1000.0;
    webLast_ = now;
    if (webFrames_ == 0) webFirst_ = now;
    e.frame(dt);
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
