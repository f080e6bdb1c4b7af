#include "platform/core/Log.hpp"

#include <cstdio>

namespace rs {

namespace {
Log::Sink& sinkRef() {
    static Log::Sink sink;
    return sink;
}
bool& quietRef() {
    static bool quiet = false;
    return quiet;
}
}  // namespace

void Log::write(LogLevel level, std::string_view msg) {
    if (auto& s = sinkRef()) {
        s(level, std::string(msg));
        return;
    }
    if (level == LogLevel::Info && quietRef()) return;
    const char* tag =
        level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(msg.size()), msg.data());
}

Log::Sink Log::setSink(Sink sink) {
    Sink old = std::move(sinkRef());
    sinkRef() = std::move(sink);
    return old;
}

void Log::setQuiet(bool quiet) {
    quietRef() = quiet;
}

LogCapture::LogCapture() {
    previous_ = Log::setSink([this](LogLevel l, const std::string& t) {
        lines_.push_back({l, t});
    });
}

LogCapture::~LogCapture() {
    Log::setSink(std::move(previous_));
}

int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (auto& l : lines_) n += l.text.find(text) != std::string::npos;
    return n;
}

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (auto& l : lines_) n += l.level == level;
    return n;
}

}  // namespace rs
