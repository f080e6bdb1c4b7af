// Any bytes as a settings file: never a crash, and what was read always writes out as a
// file that reads back whole, with the same values.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/prefs/SettingsFile.hpp"

using namespace rs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    settings_file::ParseResult r = settings_file::parse(text);
    if (r.values.size() > settings_file::kMaxEntries) std::abort();
    for (auto& [key, v] : r.values)
        if (!settings_file::validKey(key)) std::abort();
    settings_file::ParseResult again = settings_file::parse(settings_file::format(r.values));
    if (again.damaged() || again.values != r.values) std::abort();
    // With keys of its own the limit holds for the others only, and nothing read without
    // them is lost with them.
    static const SettingKeys own = {"Whowin", "roundint", "score1int", "k"};
    settings_file::ParseResult mine = settings_file::parse(text, own);
    size_t others = 0;
    for (auto& [key, v] : mine.values) others += own.count(key) ? 0 : 1;
    if (others > settings_file::kMaxEntries) std::abort();
    for (auto& [key, v] : r.values)
        if (mine.values.find(key) == mine.values.end()) std::abort();
    return 0;
}
