#include <cstdio>

#include "platform/app/Application.hpp"
#include "platform/app/CommandLine.hpp"
#include "scenes/SceneRegistry.hpp"

int main(int argc, char** argv) {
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
        std::fprintf(stderr, "ringside: %s\n%s", error.c_str(), rs::usage(names).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(rs::usage(names).c_str(), stdout);
        return 0;
    }
    rs::installGameHooks(app);
    if (!app.init(options, error)) {
        std::fprintf(stderr, "ringside: %s\n", error.c_str());
        return app.badInput() ? 2 : 1;
    }
    return app.run();
}
