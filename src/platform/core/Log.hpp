#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rs {

// Debug lines are the game's own tracing (a value every frame, say): sinks see them, the
// terminal only when RINGSIDE_DEBUG_LOG is set in the environment.
enum class LogLevel { Debug, Info, Warning, Error };

// The debug log. Lines go to stderr unless a sink is installed (tests capture them).
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static void debug(std::string_view msg) { write(LogLevel::Debug, msg); }
    static void info(std::string_view msg) { write(LogLevel::Info, msg); }
    static void warn(std::string_view msg) { write(LogLevel::Warning, msg); }
    static void error(std::string_view msg) { write(LogLevel::Error, msg); }
    static void write(LogLevel level, std::string_view msg);
    // Installs a sink and returns the previous one.
    static Sink setSink(Sink sink);
    // When quiet, info lines without a sink are dropped (headless runs).
    static void setQuiet(bool quiet);
    // Text from outside (file contents, names) made safe to show on a terminal: control
    // bytes, C1 controls and bytes that are not UTF-8 become \n, \t, \r or \xNN; a
    // backslash becomes \\, so the escapes cannot be forged. Everything else stays.
    static std::string printable(std::string_view text);
};

// Collects every log line while it lives; restores the previous sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    // Number of lines that contain the given text.
    int count(std::string_view text) const;
    int count(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace rs
