/*
 * Formats game events as JSON lines and writes them to a descriptor. Callers encode values with
 * the static helpers and pass them to write, which puts the frame, time and event name in front. A
 * write error or a vanished pipe reader sets a flag that silences later writes, so trouble is
 * reported once.
 */
#include "platform/app/EventLog.hpp"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/Engine.hpp"
#include "platform/core/Files.hpp"
#include "platform/core/Log.hpp"

namespace rs {

EventLog::EventLog(Engine& engine, const std::string& path)
    : System(engine), name_(path == "-" ? "standard output" : "'" + Log::printable(path) + "'") {
    if (path == "-") {
        // Standard output is borrowed: ownsFd_ stays false, so close() leaves it open for the rest
        // of the process.
        fd_ = STDOUT_FILENO;
        return;
    }
    fd_ = files::openOutput(path, files::OutputKind::Stream, error_);
    ownsFd_ = fd_ >= 0;
}

EventLog::EventLog(Engine& engine, int fd, std::string name)
    : System(engine), fd_(fd), ownsFd_(fd >= 0), name_(std::move(name)) {}

EventLog::~EventLog() {
    close();
}

// Runs from applicationQuit and again from the destructor. Clearing ownsFd_ makes the second call
// do nothing; closing the same number twice could hit a descriptor opened since.
void EventLog::close() {
    if (ownsFd_ && ::close(fd_) != 0 && !failed_ && !readerGone_) {
        failed_ = true;
        Log::error("events: could not finish writing to " + name_ + ": " + std::strerror(errno));
    }
    ownsFd_ = false;
    fd_ = -1;
}

std::string EventLog::escape(std::string_view s) {
    std::string o = "\"";
    for (char ch : s) {
        // As a signed char, a UTF-8 byte such as 0xC3 would be negative and count as below 0x20;
        // unsigned, it passes through unchanged.
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            o += '\\';
            o += ch;
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            o += buf;
        } else {
            o += ch;
        }
    }
    return o + "\"";
}

EventLog::Field EventLog::str(std::string key, std::string_view value) {
    return {std::move(key), escape(value)};
}

EventLog::Field EventLog::num(std::string key, double value) {
    // JSON has no infinity or NaN.
    if (!std::isfinite(value)) return {std::move(key), "null"};
    // Whole numbers (frames, scores, counts) print whole, however large: 2147483647, not
    // 2.14748e+09. Up to 2^53 every whole double is exact.
    if (value == std::trunc(value) && std::fabs(value) <= 9007199254740992.0)
        return {std::move(key), std::to_string(static_cast<long long>(value))};
    char buf[32];
    // Six significant digits: 123.456789 prints as 123.457.
    std::snprintf(buf, sizeof buf, "%.6g", value);
    return {std::move(key), buf};
}

EventLog::Field EventLog::boolean(std::string key, bool value) {
    return {std::move(key), value ? "true" : "false"};
}

void EventLog::write(std::string_view event, const std::vector<Field>& fields) {
    if (fd_ < 0 || failed_ || readerGone_) return;
    Time& t = engine().time();
    std::string line = "{\"frame\":" + std::to_string(t.frameCount) +
                       ",\"time\":" + num("", t.time).json + ",\"event\":" + escape(event);
    for (auto& f : fields) line += "," + escape(f.key) + ":" + f.json;
    line += "}\n";
    if (files::writeAll(fd_, line)) return;
    if (errno == EPIPE) {
        // Whoever read the events has finished: the run has no one to report to.
        readerGone_ = true;
        Log::info("events: the reader of " + name_ + " has gone; ending the run");
        engine().requestQuit();
        return;
    }
    failed_ = true;
    Log::error("events: cannot write to " + name_ + ": " + std::strerror(errno) +
               "; later events are lost");
}

void EventLog::afterSceneLoad() {
    write("scene", {str("name", engine().scenes().activeSceneName())});
}

void EventLog::afterUpdate() {
    // An observer must not add to this list while it runs, as a growing vector invalidates the
    // loop's iterators.
    for (auto& o : observers) o(*this);
}

}  // namespace rs
