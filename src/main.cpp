#include <cstdio>

#include "platform/app/Application.hpp"
#include "platform/app/CommandLine.hpp"
#include "platform/core/Log.hpp"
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
