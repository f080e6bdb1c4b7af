// Any bytes as a command line (arguments split at NUL bytes): never a crash, and options
// that were accepted are within their documented ranges.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/CommandLine.hpp"

using namespace rs;

// Cuts the input into arguments behind a fixed program name, runs the parser and aborts when a
// result breaks a rule, which the fuzzer reports as a crash. A refusal must come with an error
// text; accepted options go through the range checks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"ringside"};
    std::string cur;
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) {
            args.push_back(cur);
            cur.clear();
        } else {
            cur += static_cast<char>(data[i]);
        }
    }
    if (!cur.empty()) args.push_back(cur);
    std::vector<const char*> argv;
    // These pointers lead into args, which must not change from here on.
    for (auto& a : args) argv.push_back(a.c_str());
    static const std::vector<std::string> scenes = {"intro", "1_mainMenu", "fighters"};
    AppOptions o;
    std::string error;
    if (!parseCommandLine(static_cast<int>(argv.size()), argv.data(), scenes, o, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (o.frames && *o.frames < 0) std::abort();
    // Written as a negation so that NaN, which fails every comparison, aborts too.
    if (o.seconds && !(*o.seconds >= 0)) std::abort();
    if (o.width < 16 || o.width > 8192 || o.height < 16 || o.height > 8192) std::abort();
    if (!o.autoplay.empty() && o.autoplay != "red" && o.autoplay != "blue" && o.autoplay != "both")
        std::abort();
    if (o.headless && !o.screenshotFile.empty()) std::abort();
    return 0;
}
