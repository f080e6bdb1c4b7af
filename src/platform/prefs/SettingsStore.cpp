#include "platform/prefs/SettingsStore.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/core/Log.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/prefs/BrowserStorage.hpp"
#endif

namespace rs {

namespace sf = settings_file;

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
    load();
}

std::string SettingsStore::defaultPath() {
    if (char* p = SDL_GetPrefPath("Ringside", "Ringside")) {
        std::string dir(p);
        SDL_free(p);
        return dir + "settings.txt";
    }
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        base = std::string(home) + "/.config";
    }
    std::error_code ec;
    if (!base.empty()) {
        std::string dir = base + "/Ringside";
        std::filesystem::create_directories(dir, ec);
        if (!ec) {
            Log::warn("settings: no per-user folder from SDL; using " + dir);
            return dir + "/settings.txt";
        }
    }
    Log::warn("settings: no per-user folder found; using settings.txt in the working directory");
    return "settings.txt";
}

void SettingsStore::load() {
    // Saves killed half-way leave their temp files behind; nothing else ever removes them.
    if (int n = sf::removeStaleTemps(path_, kStaleTempAge))
        Log::info("settings: removed " + std::to_string(n) + " temp file(s) of unfinished saves");
    std::string error;
    auto text = sf::readBounded(path_, sf::kMaxFileBytes, error);
    if (!text) {
        if (error.empty()) return;  // No file yet: every key reads its default.
        locked_ = true;
        Log::error("settings: cannot read '" + path_ + "' (" + error +
                   "); using defaults and leaving the file as it is");
        return;
    }
    sf::ParseResult r = sf::parse(*text);
    values_ = r.values;
    if (r.damaged()) keepAside(r);
}

void SettingsStore::keepAside(const sf::ParseResult& r) {
    std::string what = "settings: '" + path_ + "' is damaged (" + std::to_string(r.badLines) +
                       " problem(s), first at line " + std::to_string(r.firstBadLine) + ": " +
                       r.firstProblem + "); ";
    // An earlier damaged file kept aside is not overwritten: the next free name is used
    // (settings.txt.corrupt, then .corrupt.1 up to .corrupt.9).
    std::string aside;
    for (int n = 0; n <= 9 && aside.empty(); ++n) {
        std::string name = path_ + ".corrupt" + (n ? "." + std::to_string(n) : "");
        struct stat st;
        if (::lstat(name.c_str(), &st) != 0) aside = name;
    }
    int err = EEXIST;
    if (aside.empty() || ::rename(path_.c_str(), aside.c_str()) != 0) {
        if (!aside.empty()) err = errno;
        locked_ = true;
        Log::error(what + "it cannot be kept aside (" + std::strerror(err) +
                   "), so it is left untouched and settings are not saved this run");
        return;
    }
    Log::warn(what + "kept it as '" + aside + "'; " + std::to_string(r.values.size()) +
              " value(s) recovered, the rest read their defaults");
    // Write what was recovered at once, so the next start reads the same values.
    save();
}

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && !it->second.isFloat ? it->second.i : defaultValue;
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.isFloat ? it->second.f : defaultValue;
}

bool SettingsStore::hasKey(std::string_view key) const {
    return values_.count(key) > 0;
}

void SettingsStore::setInt(std::string_view key, int value) {
    SettingValue v;
    v.i = value;
    set(key, v);
}

void SettingsStore::setFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::warn("settings: refusing a non-finite value for '" + std::string(key) +
                  "'; the key now reads as absent");
        deleteKey(key);
        return;
    }
    SettingValue v;
    v.isFloat = true;
    v.f = value;
    set(key, v);
}

void SettingsStore::set(std::string_view key, const SettingValue& v) {
    if (!sf::validKey(key)) {
        Log::warn("settings: refusing invalid key (1 to " + std::to_string(sf::kMaxKeyLength) +
                  " printable characters, no spaces)");
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end() && it->second == v && !dirty_) return;
    if (it == values_.end() && values_.size() >= sf::kMaxEntries) {
        Log::warn("settings: refusing key '" + std::string(key) + "': the store is full");
        return;
    }
    if (it != values_.end())
        it->second = v;
    else
        values_.emplace(std::string(key), v);
    save();
}

void SettingsStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end() && !dirty_) return;
    if (it != values_.end()) values_.erase(it);
    save();
}

void SettingsStore::deleteAll() {
    values_.clear();
    save();
}

void SettingsStore::save() {
    dirty_ = true;
    if (locked_) {
        if (!lockReported_)
            Log::error("settings: not saving to '" + path_ +
                       "' (it could not be read at start); changes last for this run only");
        lockReported_ = true;
        return;
    }
    std::string error;
    if (!sf::writeAtomically(path_, sf::format(values_), error)) {
        Log::error("settings: could not save '" + path_ + "': " + error +
                   "; the new values are kept for this run");
        return;
    }
    dirty_ = false;
#ifdef __EMSCRIPTEN__
    browser_storage::persist();
#endif
}

}  // namespace rs
