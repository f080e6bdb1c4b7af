#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/AtomicFile.hpp"

namespace rs {

// One stored setting: a key holds either an int or a float, never both.
struct SettingValue {
    bool isFloat = false;
    int i = 0;
    float f = 0;
    bool operator==(const SettingValue&) const = default;
};

using SettingMap = std::map<std::string, SettingValue, std::less<>>;
using SettingKeys = std::set<std::string, std::less<>>;

// The text form of the settings file, kept readable so a person can check or edit it:
//
//   ringside-settings 1
//   float whatspeed 1.5
//   int whatplayer 2
//   end
//
// The closing "end" line tells a complete file from one cut short. Blank lines and lines
// starting with '#' are ignored.
namespace settings_file {

inline constexpr std::string_view kHeader = "ringside-settings 1";
inline constexpr std::string_view kTrailer = "end";
inline constexpr size_t kMaxKeyLength = 128;
inline constexpr size_t kMaxEntries = 1024;
inline constexpr size_t kMaxFileBytes = 256 * 1024;

// Printable ASCII without spaces, 1 to kMaxKeyLength characters: nothing that could
// break a line or forge another entry.
bool validKey(std::string_view key);

struct ParseResult {
    SettingMap values;  // every entry that could be read
    int badLines = 0;   // lines that could not be read (a missing header or end counts)
    int firstBadLine = 0;
    std::string firstProblem;
    bool damaged() const { return badLines > 0; }
};

// Keys in reserved (the program's own) are always read and do not count towards
// kMaxEntries, so a file filled with other keys cannot push them out.
ParseResult parse(std::string_view text, const SettingKeys& reserved = {});
std::string format(const SettingMap& values);

// Writes text to path atomically (see files::writeAtomically): kept here for the callers
// that save files beside the settings.
inline bool writeAtomically(const std::string& path, std::string_view text, std::string& error) {
    return files::writeAtomically(path, text, error);
}

// Reads a plain file's bytes, at most limit + 1 of them, so an oversized file shows as such
// without being read whole; never blocks on a FIFO put in the file's place. Nothing, with
// error empty, when there is no file; nothing, with error set, when it cannot be read.
std::optional<std::string> readBounded(const std::string& path, size_t limit, std::string& error);

inline constexpr std::string_view kTempInfix = files::kTempInfix;
// True for the temp file names files::writeAtomically makes for a file called baseName.
bool isTempName(std::string_view fileName, std::string_view baseName);
// Removes the temp files a killed save left beside path: plain files of this user with
// exactly files::writeAtomically's naming, unchanged for at least minAge (a younger one may belong
// to a save in progress in another process). Returns how many went.
int removeStaleTemps(const std::string& path, std::chrono::seconds minAge);

}  // namespace settings_file
}  // namespace rs
