// Any bytes as an input script: never a crash, commands in time order with sane fields, and
// every message safe to print on a terminal.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/input/ScriptedInput.hpp"

using namespace rs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The one warning for times out of order is not what is checked here.
    static bool quiet = (Log::setSink([](LogLevel, const std::string&) {}), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    auto commands = parseScript(text, errors, {"intro", "WinnerScene"});
    // A few messages and a count, however many bad lines.
    if (errors.size() > static_cast<size_t>(kReportedBadLines) + 1) std::abort();
    double last = 0;
    for (auto& c : commands) {
        if (!std::isfinite(c.at) || c.at < 0) std::abort();
        // Times are ordered within each stretch between wait lines, and restart after one.
        if (c.kind == ScriptCommand::Kind::WaitScene) {
            if (c.target != "intro" && c.target != "WinnerScene") std::abort();
            last = 0;
            continue;
        }
        if (c.at < last) std::abort();
        last = c.at;
        if (c.kind == ScriptCommand::Kind::Key && c.keyCode < 0) std::abort();
        if (c.kind == ScriptCommand::Kind::Pointer && c.finger < -1) std::abort();
    }
    for (auto& e : errors)
        for (unsigned char ch : e)
            if (ch < 0x20 || ch == 0x7f) std::abort();
    // Quoted tokens are cut short: no message grows with the line it is about.
    for (auto& e : errors)
        if (e.size() > 200) std::abort();
    return 0;
}
