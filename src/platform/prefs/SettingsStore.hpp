#pragma once
#include <string>
#include <string_view>

#include "platform/prefs/SettingsFile.hpp"

namespace rs {

// The game's persistent key-value store: named ints and floats, each read with a default.
//
// A key holds one value with its type, as the last write left it: setFloat("k") replaces an
// int under "k", and reading a key as the other type returns the default (getFloat on an int
// key does not convert). Keys are 1 to 128 printable characters without spaces; a write with
// any other key is refused with a warning, a read gives the default. A non-finite float is
// never stored: setFloat with NaN or infinity removes the key (it reads as absent).
//
// Every write is saved before the call returns (see files::writeAtomically), so a crash at
// any moment leaves the old file or the new one. A path that is a symbolic link is saved
// through: its target is replaced in the target's own folder. A save that fails is logged
// (once, until a save works again); the new value stays in memory and the next write tries
// again.
//
// The store holds at most settings_file::kMaxEntries keys besides its reserved ones: the
// program's own keys, given at construction, are always read and always written, so a file
// filled with other keys cannot crowd them out.
//
// Loading first removes temp files that killed saves left beside the file (see
// settings_file::removeStaleTemps). A missing file gives defaults, quietly. A damaged one
// (truncated, corrupted, hostile) gives what could be read and defaults for the rest, with one
// log line: the damaged file is kept aside under a second name (a hard link, or a copy where
// links cannot be made) and then replaced atomically by the recovered values, so at every
// moment the file in place holds either the damaged original or the recovered values. The
// newest kKeptAside damaged files are kept (PATH.corrupt, then .corrupt.1 up to .corrupt.9,
// oldest first); once all ten names are taken the oldest goes. If a damaged file cannot be
// kept aside, or the file cannot be read at all, it is left as it is and the store works in
// memory only for this run. Main thread only.
class SettingsStore {
public:
    // Temp files of unfinished saves this old are removed at load.
    static constexpr std::chrono::seconds kStaleTempAge{60};

    // How many damaged files are kept aside at most.
    static constexpr int kKeptAside = 10;

    explicit SettingsStore(std::string path, SettingKeys reserved = {});
    // Two copies would overwrite each other's keys in the one file.
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // SDL's per-user folder for the game + "settings.txt" (a folder under the user's
    // config directory, or the working directory, if SDL gives none).
    static std::string defaultPath();
    const std::string& path() const { return path_; }

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // False while the values in memory have not reached the disk.
    bool saved() const { return !dirty_; }
    // The name the n-th damaged file is kept under (0 is the oldest).
    static std::string keptAsideName(const std::string& path, int n);

private:
    void load();
    void keepAside(const std::string& file, std::string_view text,
                   const settings_file::ParseResult& r);
    void set(std::string_view key, const SettingValue& v);
    size_t unreservedCount() const;
    void save();

    std::string path_;
    SettingKeys reserved_;
    SettingMap values_;
    bool dirty_ = false;
    // Why the file on disk must not be written over (it could not be read, or it is damaged
    // and could not be kept aside); empty when saving is allowed.
    std::string locked_;
    bool lockReported_ = false;
    std::string lastSaveError_;  // the failure already reported
};

}  // namespace rs
