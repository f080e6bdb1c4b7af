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
// Every write is saved before the call returns (see settings_file::writeAtomically), so a
// crash at any moment leaves the old file or the new one. A save that fails is logged; the
// new value stays in memory and the next write tries again.
//
// Loading first removes temp files that killed saves left beside the file (see
// settings_file::removeStaleTemps). A missing file gives defaults, quietly. A damaged one
// (truncated, corrupted, hostile) gives what could be read and defaults for the rest, with one log
// line; the file is first kept aside as PATH.corrupt and never written over. If it cannot be kept
// aside, or cannot be read at all, the store works in memory only for this run. Main thread only.
class SettingsStore {
public:
    // Temp files of unfinished saves this old are removed at load.
    static constexpr std::chrono::seconds kStaleTempAge{60};

    explicit SettingsStore(std::string path);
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

private:
    void load();
    void keepAside(const settings_file::ParseResult& r);
    void set(std::string_view key, const SettingValue& v);
    void save();

    std::string path_;
    SettingMap values_;
    bool dirty_ = false;
    // The file on disk could not be read or kept aside: it must not be written over.
    bool locked_ = false;
    bool lockReported_ = false;
};

}  // namespace rs
