#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/app/Application.hpp"
#include "platform/app/CommandLine.hpp"
#include "platform/core/Log.hpp"
#include "scenes/SceneRegistry.hpp"

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Before any thread starts. Software GL's worker threads would each get a malloc arena
    // of their own, and the renderer's per-frame lists (tens of kilobytes a block) would
    // stay in the heap once freed; with one arena and blocks over 32 kB mapped apiece, what
    // a frame frees goes back to the system instead of raising the resident peak.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024);
#endif
#ifdef __EMSCRIPTEN__
    // The browser calls the frames after main has returned: the application outlives it.
    rs::Application& app = *new rs::Application;
#else
    rs::Application app;
#endif
    rs::registerScenes(app.engine().scenes());
    auto names = app.engine().scenes().names();

    rs::AppOptions options;
    std::string error;
    if (!rs::parseCommandLine(argc, argv, names, options, error)) {
        // The message quotes the arguments as given: escape them for the terminal.
        std::fprintf(stderr, "ringside: %s\n%s", rs::Log::printable(error).c_str(),
                     rs::usage(names).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(rs::usage(names).c_str(), stdout);
        // A full disk or a closed pipe shows here.
        if (std::fflush(stdout) != 0) {
            std::perror("ringside: cannot write the usage");
            return 1;
        }
        return 0;
    }
    rs::installGameHooks(app);
    if (!app.init(options, error)) {
        std::fprintf(stderr, "ringside: %s\n", error.c_str());
        if (!app.badInput()) return 1;
        std::fputs(rs::usage(names).c_str(), stderr);
        return 2;
    }
    return app.run();
}
