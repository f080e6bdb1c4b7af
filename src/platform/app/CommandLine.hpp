#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rs {

// What the command line asked for.
struct AppOptions {
    std::string scene;  // empty: build index 0
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::string untilScene;
    std::string autoplay;  // "", "red", "blue" or "both"
    std::string scriptFile;
    std::string eventsFile;  // "-" for standard output
    std::string settingsPath;
    std::string screenshotFile;
    std::string replayFile;  // a recorded match to play back
    int width = 1280, height = 720;
    bool sizeGiven = false;  // --size was on the line: it beats the remembered window size
    std::optional<uint64_t> seed;
    bool check = false;        // watch the physics every frame (PhysicsWatcher)
    std::string checkFigures;  // each checked frame's worst joint gap and angle, one line each
    // An online match: "host" or "join" (with onlineCode) through the relay at relayUrl.
    std::string online;
    std::string onlineCode;
    std::string relayUrl;
    bool help = false;

    // Automated runs (headless, frame or time limits, scripts, screenshots) advance by a
    // fixed 1/60 s frame so they repeat exactly.
    bool fixedFrameTime() const {
        return headless || frames || seconds || !untilScene.empty() || !scriptFile.empty() ||
               !screenshotFile.empty();
    }
};

// Parses argv. On a bad flag, value or scene name it returns false with a message in error.
bool parseCommandLine(int argc, const char* const* argv, const std::vector<std::string>& sceneNames,
                      AppOptions& out, std::string& error);
std::string usage(const std::vector<std::string>& sceneNames);

}  // namespace rs
