/*
 * Parses a timed input script into a checked, ordered command list and plays that list into Input,
 * poll by poll. parseScript() splits lines into words, has parseCommand() fill in each command,
 * collects messages for bad lines and sorts each stretch between waits. At run time pollInput()
 * walks the list with next_, while apply() either finishes a command or asks for another try next
 * frame. A wait line halts the walk until afterSceneLoad() sees the named scene and restarts the
 * clock that later times are measured against.
 */
#include "platform/input/ScriptedInput.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/FromChars.hpp"
#include "platform/core/Log.hpp"

namespace rs {

namespace {

constexpr int kMaxFinger = 1000;
constexpr size_t kShownBytes = 40;

// A token from the file as a message may show it: escaped for the terminal, and only its
// start when it is long (a line may be megabytes): at most kShownBytes of escaped text.
std::string shown(std::string_view token) {
    size_t n = std::min(token.size(), kShownBytes);
    // Escaping can make the text longer than its source, so the loop below drops source bytes
    // until the escaped form fits. What is left of n then tells whether the dots are needed.
    std::string text = Log::printable(token.substr(0, n));
    while (text.size() > kShownBytes) text = Log::printable(token.substr(0, --n));
    return "'" + text + (n < token.size() ? "...'" : "'");
}

// 33554432 as "33,554,432".
std::string grouped(long long n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits still to come are a multiple of three: for 1000000, seven
        // digits, that is at i = 1 and i = 4.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// The views point into s, so they must not outlive the script text; commands keep copies made by
// join(). A carriage return counts as space, so CRLF line ends need no special care.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// Puts single spaces between words whatever the script had, so a key typed as "left", several
// spaces and "shift" still matches "left shift".
std::string join(const std::vector<std::string_view>& w, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) {
        if (!out.empty()) out += ' ';
        out += w[i];
    }
    return out;
}

template <class T>
bool number(std::string_view s, T& out) {
    auto [end, ec] = rs::fromChars(s.data(), s.data() + s.size(), out);
    // The whole token must be used up. "2nd" is therefore no number, and "1.5" is no finger, since
    // the int parse stops at the dot.
    return ec == std::errc() && end == s.data() + s.size();
}

// Fills c from the words after SECONDS; returns an error message, empty when fine.
std::string parseCommand(const std::vector<std::string_view>& w, ScriptCommand& c) {
    // Needs at least two words in w, which parseScript() checks before calling. On an error c may
    // be partly filled; the caller drops it.
    std::string_view verb = w[1];
    if (verb == "quit") {
        c.kind = ScriptCommand::Kind::Quit;
        return w.size() == 2 ? "" : "'quit' takes nothing after it";
    }
    if (verb == "wait") {
        c.kind = ScriptCommand::Kind::WaitScene;
        if (w.size() < 4 || w[2] != "scene") return "expected 'SECONDS wait scene NAME'";
        c.target = join(w, 3, w.size());
        return "";
    }
    if (verb == "click") {
        c.kind = ScriptCommand::Kind::Click;
        c.target = join(w, 2, w.size());
        return c.target.empty() ? "expected 'SECONDS click OBJECT'" : "";
    }
    bool isKey = verb == "key";
    if (!isKey && verb != "pointer")
        return "unknown command " + shown(verb) + " (expected key, click, pointer, wait or quit)";
    const char* usage = isKey ? "expected 'SECONDS key down|up KEY'"
                              : "expected 'SECONDS pointer down|up OBJECT [FINGER]'";
    if (w.size() < 4 || (w[2] != "down" && w[2] != "up")) return usage;
    c.down = w[2] == "down";
    if (isKey) {
        c.kind = ScriptCommand::Kind::Key;
        c.target = join(w, 3, w.size());
        c.keyCode = Input::codeOf(c.target);
        return c.keyCode >= 0 ? "" : "unknown key " + shown(c.target);
    }
    c.kind = ScriptCommand::Kind::Pointer;
    size_t end = w.size();
    int finger = 0;
    // With end > 4 at least one word is left for OBJECT. "1 pointer down 7" has four words and
    // means the object "7" with the mouse, while "1 pointer down Door 2" means "Door" with finger
    // 2. An object really called "Door 2" needs a finger written after it.
    if (end > 4 && number(w[end - 1], finger)) {
        if (finger < 0 || finger > kMaxFinger)
            return "FINGER must be a touch id from 0 to " + std::to_string(kMaxFinger) + ", got " +
                   std::to_string(finger);
        c.finger = finger;
        --end;
    }
    c.target = join(w, 3, end);
    return "";
}

bool contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

std::vector<ScriptCommand> parseScript(std::string_view text, std::vector<std::string>& errors,
                                       const std::vector<std::string>& sceneNames) {
    std::vector<ScriptCommand> out;
    // An editor's byte-order mark is not part of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    long long badLines = 0;
    bool backwardsTold = false;
    double latest = 0;  // the latest time so far in this stretch between wait lines
    int lineNo = 0;
    size_t pos = 0;
    // Using <= lets a last line without a newline through: nl becomes text.size() and pos ends one
    // past it. After a final newline this gives one more empty line, which is skipped as blank.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        auto w = words(line);
        if (w.empty() || w[0].front() == '#') continue;
        ScriptCommand c;
        c.line = lineNo;
        std::string problem;
        // Infinity would never come due, and NaN would break the ordering the sorts below depend
        // on.
        if (!number(w[0], c.at) || !std::isfinite(c.at) || c.at < 0)
            problem = "SECONDS must be a number >= 0, got " + shown(w[0]);
        else if (w.size() < 2)
            problem = "a command must follow the time (key, click, pointer or quit)";
        else
            problem = parseCommand(w, c);
        if (problem.empty() && c.kind == ScriptCommand::Kind::WaitScene && !sceneNames.empty() &&
            std::find(sceneNames.begin(), sceneNames.end(), c.target) == sceneNames.end())
            problem = "no scene is called " + shown(c.target) + ", so the wait would never end";
        if (!problem.empty()) {
            // The first few are enough to fix a file; a file of nothing but bad lines must not
            // fill the memory or the terminal.
            if (++badLines <= kReportedBadLines)
                errors.push_back("line " + std::to_string(lineNo) + ": " + problem);
            continue;
        }
        if (out.size() >= kMaxScriptCommands) {
            errors.push_back("more than " + grouped(kMaxScriptCommands) +
                             " commands; split the script or leave out repeats");
            return {};
        }
        if (c.kind == ScriptCommand::Kind::WaitScene) {
            // The lines after a wait count from the load it waited for.
            latest = 0;
        } else {
            if (c.at < latest && !backwardsTold) {
                backwardsTold = true;
                Log::warn("script line " + std::to_string(lineNo) + ": its time " + shown(w[0]) +
                          " is before an earlier line's; commands run in time order, not line "
                          "order");
            }
            // Keeps the highest time rather than the last one, so a line is compared with all
            // those before it in its stretch.
            latest = std::max(latest, c.at);
        }
        out.push_back(std::move(c));
    }
    if (badLines > kReportedBadLines)
        errors.push_back("and " + grouped(badLines - kReportedBadLines) + " more bad line(s)");
    // Times restart at each wait line, so only the lines between two waits are ordered.
    auto byTime = [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; };
    auto from = out.begin();
    // Each stretch is sorted up to its wait line, which itself stays put even if its own time is
    // smaller. Times 3, 1, wait, 2, 0.5 come out as 1, 3, wait, 0.5, 2.
    for (auto it = out.begin(); it != out.end(); ++it)
        if (it->kind == ScriptCommand::Kind::WaitScene) {
            std::stable_sort(from, it, byTime);
            from = it + 1;
        }
    std::stable_sort(from, out.end(), byTime);
    return out;
}

ScriptedInput::ScriptedInput(Engine& engine, std::vector<ScriptCommand> commands)
    : System(engine), commands_(std::move(commands)) {}

std::optional<Vector2> ScriptedInput::locate(const ScriptCommand& c) const {
    std::optional<Vector2> at = locator ? locator(c.target) : std::nullopt;
    if (!at) {
        bool release = c.kind == ScriptCommand::Kind::Pointer && !c.down;
        Log::warn("script line " + std::to_string(c.line) + ": " +
                  (locator ? "no object named " + shown(c.target) + " on screen"
                           : std::string("no way to find objects on screen")) +
                  (release ? "; releasing the pointer where it is" : "; skipped"));
    }
    return at;
}

// True means the command is dealt with, even if it was skipped; false leaves next_ on it, so the
// whole command is run again in the next poll.
bool ScriptedInput::apply(const ScriptCommand& c) {
    Input& in = engine().input();
    switch (c.kind) {
        case ScriptCommand::Kind::Quit:
            engine().requestQuit();
            return true;
        case ScriptCommand::Kind::WaitScene:
            waitingFor_ = c.target;
            return true;
        case ScriptCommand::Kind::Key:
            if (contains(keysThisFrame_, c.keyCode)) return false;
            in.setKey(c.keyCode, c.down);
            keysThisFrame_.push_back(c.keyCode);
            return true;
        case ScriptCommand::Kind::Click:
        case ScriptCommand::Kind::Pointer:
            break;
    }
    // A click is the mouse, id -1, just like a pointer command without a finger, so the two hold
    // each other back within a frame.
    int id = c.kind == ScriptCommand::Kind::Click ? -1 : c.finger;
    if (contains(pointersThisFrame_, id)) return false;
    std::optional<Vector2> at = locate(c);
    if (!at && c.kind == ScriptCommand::Kind::Pointer && !c.down) {
        // A pointer left down would stay pressed for the rest of the run.
        if (const auto* p = in.pointer(id); p && p->down) at = p->position;
    }
    // Nothing to act on, but the command still counts as done; returning false would hold up the
    // rest of the script.
    if (!at) return true;
    pointersThisFrame_.push_back(id);
    if (c.kind == ScriptCommand::Kind::Click || c.down) {
        in.pointerDown(id, *at);
    } else if (const auto* p = in.pointer(id);
               p && p->down && (p->position.x != at->x || p->position.y != at->y)) {
        // A finger lifted somewhere else slides there first, as a real one does: a drag
        // this frame, the release in the next.
        in.pointerMove(id, *at);
        // On the next try the target is looked up afresh, and if the pointer is already there the
        // branch below lifts it.
        return false;
    } else {
        in.pointerUp(id, *at);
    }
    if (c.kind == ScriptCommand::Kind::Click) {
        // The release is owed to the next poll; finished() stays false until it has been sent.
        pendingClickUp_ = true;
        clickAt_ = *at;
    }
    return true;
}

void ScriptedInput::pollInput() {
    keysThisFrame_.clear();
    pointersThisFrame_.clear();
    Input& in = engine().input();
    // Comes before the loop, so the release is sent even while a wait line holds the script.
    // Listing -1 as used keeps the next click out of this frame: two clicks due together go down,
    // up, then down again over three polls.
    if (pendingClickUp_) {
        in.pointerUp(-1, clickAt_);
        pointersThisFrame_.push_back(-1);
        pendingClickUp_ = false;
    }
    // Small slack: sixty frames of 1/60 s may add up to a hair under one second.
    double now = engine().time().realtimeSinceStartup - since_ + 1e-9;
    // The waitingFor_ test has to be made on every pass. Once a wait line is applied, the
    // following times belong to a clock not yet started: a command at 0.5 would look long overdue
    // 10 seconds into the run.
    while (waitingFor_.empty() && next_ < commands_.size() && commands_[next_].at <= now) {
        // Stopping here, rather than trying later commands, keeps the script's order.
        if (!apply(commands_[next_])) break;
        ++next_;
    }
}

void ScriptedInput::afterSceneLoad() {
    // Loads of other scenes leave the wait in place.
    if (waitingFor_.empty() || engine().scenes().activeSceneName() != waitingFor_) return;
    waitingFor_.clear();
    // If the scene loads at 12 seconds, a following command with time 0.5 comes due at 12.5.
    since_ = engine().time().realtimeSinceStartup;
}

}  // namespace rs
