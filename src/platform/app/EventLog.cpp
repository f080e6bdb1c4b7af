#include "platform/app/EventLog.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"

namespace rs {

EventLog::EventLog(Engine& engine, const std::string& path) : System(engine) {
    if (path == "-") {
        out_ = stdout;
    } else {
        out_ = std::fopen(path.c_str(), "w");
        ownsFile_ = out_ != nullptr;
    }
}

EventLog::~EventLog() {
    if (ownsFile_) std::fclose(out_);
}

std::string EventLog::escape(std::string_view s) {
    std::string o = "\"";
    for (char ch : s) {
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
    if (!std::isfinite(value)) return {std::move(key), "null"};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", value);
    return {std::move(key), buf};
}

EventLog::Field EventLog::boolean(std::string key, bool value) {
    return {std::move(key), value ? "true" : "false"};
}

void EventLog::write(std::string_view event, const std::vector<Field>& fields) {
    if (!out_) return;
    Time& t = engine().time();
    std::string line = "{\"frame\":" + std::to_string(t.frameCount) +
                       ",\"time\":" + num("", t.time).json + ",\"event\":" + escape(event);
    for (auto& f : fields) line += "," + escape(f.key) + ":" + f.json;
    line += "}\n";
    std::fputs(line.c_str(), out_);
    std::fflush(out_);
}

void EventLog::afterSceneLoad() {
    write("scene", {str("name", engine().scenes().activeSceneName())});
}

void EventLog::afterUpdate() {
    for (auto& o : observers) o(*this);
}

}  // namespace rs
