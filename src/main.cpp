#include <cstdio>
#include <optional>
#include <string>

#include "match/RecordingFile.hpp"
#include "names/SceneNames.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/CommandLine.hpp"
#include "platform/core/Log.hpp"
#include "platform/net/RelayProtocol.hpp"
#include "scenes/MatchRecorder.hpp"
#include "scenes/ReplaySettings.hpp"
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
    if (options.online == "join" && !rs::relay_protocol::validCode(options.onlineCode)) {
        std::fprintf(
            stderr, "ringside: --online join: '%s' is not a room code (%zu letters of %s)\n",
            rs::Log::printable(options.onlineCode).c_str(), rs::relay_protocol::kCodeLength,
            std::string(rs::relay_protocol::kCodeAlphabet).c_str());
        return 2;
    }
    std::optional<rs::MatchRecording> replay;
    std::string replaySettings;
    if (!options.replayFile.empty()) {
        auto read = rs::recording_file::load(options.replayFile);
        if (!read.ok()) {
            std::fprintf(stderr, "ringside: %s: %s\n",
                         rs::Log::printable(options.replayFile).c_str(), read.message.c_str());
            return 2;
        }
        const rs::RecordingHeader& h = read.recording->header();
        if (auto warning = rs::recording_file::compatibilityWarning(
                h, rs::buildId(), rs::recording_file::thisPlatform()))
            std::fprintf(stderr, "ringside: warning: %s\n", warning->c_str());
        options.scene = h.mode == rs::RecordingHeader::Mode::TwoPlayers
                            ? rs::scene_names::twoPlayer
                            : rs::scene_names::singlePlayer;
        // A replay plays on a settings file of its own: the match it repeats writes rounds
        // and stars as it goes, and the player's own file must not take them.
        if (options.settingsPath.empty()) {
            replaySettings = rs::temporarySettingsPath();
            if (replaySettings.empty()) {
                std::fprintf(stderr, "ringside: cannot make a settings file for the replay\n");
                return 1;
            }
            options.settingsPath = replaySettings;
        }
        replay = std::move(read.recording);
    }
    rs::installGameHooks(app, std::move(replay));
    if (!app.init(options, error)) {
        std::fprintf(stderr, "ringside: %s\n", error.c_str());
        if (!app.badInput()) return 1;
        std::fputs(rs::usage(names).c_str(), stderr);
        return 2;
    }
    int code = app.run();
    if (!replaySettings.empty()) rs::removeTemporarySettings(replaySettings);
    return code;
}
