#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/System.hpp"
#include "platform/math/Vector2.hpp"

namespace rs {

// One timed input command of a script.
struct ScriptCommand {
    enum class Kind { Key, Click, Pointer, Quit, WaitScene };
    double at = 0;  // real seconds since start-up
    Kind kind = Kind::Quit;
    bool down = false;   // Key and Pointer
    int keyCode = -1;    // Key
    std::string target;  // key name (Key), object name (Click, Pointer) or scene (WaitScene)
    int finger = -1;     // Pointer: touch id, -1 for the mouse
    int line = 0;        // where it came from, for messages
};

// Reads a script, one command a line:
//   SECONDS key down|up KEY              KEY is a key name, e.g. z, left, escape, left shift
//   SECONDS click OBJECT                 pointer down this frame, up the next
//   SECONDS pointer down|up OBJECT [FINGER]
//   SECONDS quit
//   SECONDS wait scene NAME              stop until scene NAME loads (the next load after
//                                        this line); later lines count from that load
// SECONDS is real time since start-up, or since the load the last wait line waited for (>= 0). A
// trailing integer after a pointer's OBJECT is the finger (a touch id >= 0); without one the mouse
// is used. Object names may contain spaces. Blank lines and lines starting with '#' are ignored.
// A leading UTF-8 byte-order mark is skipped. The commands come back in time order (a stable
// sort, so commands of the same time keep their order) within each stretch between wait lines,
// every wait line after the lines before it; a time earlier than a line above it is warned of
// once.
//
// Each of the first kReportedBadLines bad lines adds one message "line N: ..." to errors, then
// one message counts the rest; a token quoted in a message is escaped and cut to its start.
// When sceneNames is given, a wait line for a scene not in it is a bad line (it would wait for
// ever). More than kMaxScriptCommands commands is an error and gives none, so memory stays
// bounded whatever the file holds.
inline constexpr long long kReportedBadLines = 10;
inline constexpr size_t kMaxScriptCommands = 1'000'000;
std::vector<ScriptCommand> parseScript(std::string_view text, std::vector<std::string>& errors,
                                       const std::vector<std::string>& sceneNames = {});

// Replays a script into Input. A command is applied in the first frame that starts at or
// after its time (frame start = realtimeSinceStartup before the frame advances it), during
// the input poll. A key or pointer changes at most once per frame: a second change to the
// same one waits for the next frame, and so does everything after it, so short taps are
// never lost. A pointer released away from where it is first moves there (a drag, so a
// slider follows) and comes up in the next frame. `quit` asks the engine to quit.
// A wait line holds every later command until its scene has loaded.
class ScriptedInput : public System {
public:
    using Locator = std::function<std::optional<Vector2>(const std::string& objectName)>;

    ScriptedInput(Engine& engine, std::vector<ScriptCommand> commands);
    void pollInput() override;
    void afterSceneLoad() override;

    // Screen position of a named object for click and pointer commands (set by the app).
    // Without it, or for an unknown object, the command is skipped with a warning; a
    // pointer up still releases a pointer that is down, where it is.
    Locator locator;

    bool finished() const { return next_ >= commands_.size() && !pendingClickUp_; }
    // The scene a wait line is waiting for (empty when none).
    const std::string& waitingFor() const { return waitingFor_; }

private:
    // False when the command must wait for the next frame.
    bool apply(const ScriptCommand& c);
    std::optional<Vector2> locate(const ScriptCommand& c) const;

    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    std::vector<int> keysThisFrame_, pointersThisFrame_;
    bool pendingClickUp_ = false;
    Vector2 clickAt_;
    std::string waitingFor_;
    double since_ = 0;  // real time the current stretch of the script counts from
};

}  // namespace rs
