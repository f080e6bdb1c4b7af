// Any bytes as an input script: never a crash, commands in time order with sane fields, and
// every message safe to print on a terminal.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ScriptedInput.hpp"

using namespace rs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    auto commands = parseScript(text, errors);
    double last = 0;
    for (auto& c : commands) {
        if (!std::isfinite(c.at) || c.at < 0 || c.at < last) std::abort();
        last = c.at;
        if (c.kind == ScriptCommand::Kind::Key && c.keyCode < 0) std::abort();
        if (c.kind == ScriptCommand::Kind::Pointer && c.finger < -1) std::abort();
    }
    for (auto& e : errors)
        for (unsigned char ch : e)
            if (ch < 0x20 || ch == 0x7f) std::abort();
    return 0;
}
