/*
 * Keeps a folder of recent recordings using nothing but file names as its index. Each operation
 * reads the folder afresh, so no list in memory can go out of step with the disk. Names have a
 * fixed width with the time first, so plain text order is the order of saving, and both list and
 * the pruning in save build on that. save clears old temp files, picks a name that sorts after all
 * existing ones, writes the file, and only then removes the oldest.
 */
#include "match/RecordingShelf.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "match/RecordingFile.hpp"
#include "platform/prefs/SettingsFile.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/prefs/BrowserStorage.hpp"
#endif

namespace rs {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "match-";
// "match-" YYYYMMDD "-" HHMMSS "-" NNN ".rsrec"
constexpr size_t kStampLength = 15;  // YYYYMMDD-HHMMSS
// 6 for the prefix, 15 for the stamp, 4 for the dash and counter, and 6 for the extension: 31
// characters.
constexpr size_t kNameLength =
    kPrefix.size() + kStampLength + 4 + recording_file::kExtension.size();
// Temp files of killed saves this old are removed; a younger one may be a save under way.
constexpr std::chrono::seconds kStaleTempAge{60};

bool digits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// This and counterOf cut at fixed positions, so the name must already have passed isRecordingName.
// "match-20261226-081500-007.rsrec" gives "20261226-081500" and 7.
std::string_view stampOf(std::string_view name) {
    return name.substr(kPrefix.size(), kStampLength);
}

int counterOf(std::string_view name) {
    std::string_view c = name.substr(kPrefix.size() + kStampLength + 1, 3);
    return (c[0] - '0') * 100 + (c[1] - '0') * 10 + (c[2] - '0');
}

// The counter must be 0 to 999: a fourth digit would make a name that isRecordingName refuses, and
// the shelf would lose sight of the file.
std::string makeName(std::string_view stamp, int counter) {
    char n[8];
    std::snprintf(n, sizeof n, "-%03d", counter);
    return std::string(kPrefix) + std::string(stamp) + n + std::string(recording_file::kExtension);
}

}  // namespace

// A keep of 0 becomes 1, otherwise save would remove the recording it had just written.
RecordingShelf::RecordingShelf(std::string folder, size_t keep)
    : folder_(std::move(folder)), keep_(std::max<size_t>(keep, 1)) {}

std::string RecordingShelf::folderBeside(const std::string& settingsPath) {
    fs::path dir = fs::path(settingsPath).parent_path();
    return (dir / kFolderName).string();
}

bool RecordingShelf::isRecordingName(std::string_view n) {
    // The length test comes first because the fixed offsets below rely on it. Only the shape is
    // checked, so a month of 99 passes.
    if (n.size() != kNameLength || n.substr(0, kPrefix.size()) != kPrefix) return false;
    std::string_view rest = n.substr(kPrefix.size());
    return digits(rest.substr(0, 8)) && rest[8] == '-' && digits(rest.substr(9, 6)) &&
           rest[15] == '-' && digits(rest.substr(16, 3)) &&
           rest.substr(19) == recording_file::kExtension;
}

std::string RecordingShelf::nameFor(std::chrono::system_clock::time_point when, int counter) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    // UTC keeps time zones and summer time changes from reordering the names.
    gmtime_r(&t, &utc);
    char stamp[32];
    // A five-digit year gives 16 characters and would break the fixed width. The zero stamp keeps
    // it, and save then files the recording after the newest existing one.
    if (std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc) != kStampLength)
        std::snprintf(stamp, sizeof stamp, "00000000-000000");  // a year past 9999
    return makeName(stamp, std::clamp(counter, 0, kMaxPerSecond - 1));
}

std::vector<std::string> RecordingShelf::names() const {
    std::vector<std::string> out;
    std::error_code ec;
    // Errors go to ec instead of being thrown: a missing folder gives an empty list, and a failure
    // midway ends the walk with the names found so far.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        std::error_code fileEc;
        if (isRecordingName(n) && it->is_regular_file(fileEc)) out.push_back(std::move(n));
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> RecordingShelf::list() const {
    std::vector<std::string> out;
    auto n = names();
    for (auto it = n.rbegin(); it != n.rend(); ++it)
        out.push_back((fs::path(folder_) / *it).string());
    return out;
}

void RecordingShelf::removeStaleTemps() const {
    const size_t tempTail = settings_file::kTempInfix.size() + 6;
    const auto now = std::chrono::system_clock::now();
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        // Keeps the subtraction below from wrapping on short names.
        if (n.size() <= tempTail) continue;
        std::string base = n.substr(0, n.size() - tempTail);
        if (!isRecordingName(base) || !settings_file::isTempName(n, base)) continue;
        struct stat st {};
        // Only plain files of ours: never a link, a folder or another user's file.
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        // A file time in the future gives a negative age, which counts as young, so the file
        // stays.
        if (now - std::chrono::system_clock::from_time_t(st.st_mtime) < kStaleTempAge) continue;
        ::unlink(it->path().c_str());
    }
}

std::optional<std::string> RecordingShelf::save(const MatchRecording& recording,
                                                std::chrono::system_clock::time_point now,
                                                std::string& error) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        error = "cannot make the folder '" + folder_ + "': " + ec.message();
        return std::nullopt;
    }
    removeStaleTemps();
    // Names only ever grow: a clock set back files the new recording after the newest
    // anyway, so "newest first" stays the order they were played in.
    auto existing = names();
    std::string name = nameFor(now, 0);
    // Fixed-width stamps compare as text. If the newest is 20261226-081500-004 and the clock shows
    // that second or an earlier one, the new name is 20261226-081500-005.
    if (!existing.empty() && stampOf(name) <= stampOf(existing.back())) {
        int next = counterOf(existing.back()) + 1;
        // Also reached when the clock stays behind the newest stamp, since each such save uses up
        // one more of that stamp's counters.
        if (next >= kMaxPerSecond) {
            error = "too many recordings saved within one second";
            return std::nullopt;
        }
        name = makeName(stampOf(existing.back()), next);
    }
    std::string path = (fs::path(folder_) / name).string();
    // Leaving here on failure, before the pruning, is what keeps the old recordings when nothing
    // new was written.
    if (!recording_file::save(path, recording, error)) return std::nullopt;
    existing.push_back(name);
    // Oldest first; the one just saved is last and never removed.
    for (size_t i = 0; existing.size() - i > keep_; ++i)
        fs::remove(fs::path(folder_) / existing[i], ec);
#ifdef __EMSCRIPTEN__
    // The folder is beside the settings, in the page's IndexedDB copy once persisted.
    browser_storage::persist();
#endif
    return path;
}

}  // namespace rs
