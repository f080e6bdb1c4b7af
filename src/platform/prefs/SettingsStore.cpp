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

#include "platform/core/AtomicFile.hpp"
#include "platform/core/Log.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/prefs/BrowserStorage.hpp"
#endif

namespace rs {

namespace sf = settings_file;

namespace {

// The same file under two names, or two files with the same bytes: a damaged file that an
// earlier start kept aside but could not replace (a full disk, a kill) is not kept twice.
bool sameFile(const std::string& a, const std::string& b, std::string_view textOfA) {
    struct stat sa {};
    struct stat sb {};
    if (::stat(a.c_str(), &sa) != 0 || ::lstat(b.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode))
        return false;
    if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino) return true;
    if (sa.st_size != sb.st_size || textOfA.size() > sf::kMaxFileBytes) return false;
    std::string error;
    auto textOfB = sf::readBounded(b, sf::kMaxFileBytes, error);
    return textOfB && *textOfB == textOfA;
}

// A second name for file: a hard link where the file system has them, else a copy flushed to
// disk. The name must be free.
bool keepUnder(const std::string& file, const std::string& name, int& err) {
    if (::link(file.c_str(), name.c_str()) == 0) return true;
    if (errno == EEXIST || errno == ENOENT || errno == ENOSPC || errno == EROFS) {
        err = errno;
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::copy_file(file, name, ec)) {
        err = ec.value();
        return false;
    }
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0 && ::fsync(fd) == 0;
    err = errno;
    if (fd >= 0) ::close(fd);
    if (!ok) ::unlink(name.c_str());
    return ok;
}

bool isPlainFile(const std::string& name) {
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool nameFree(const std::string& name) {
    struct stat st {};
    return ::lstat(name.c_str(), &st) != 0 && errno == ENOENT;
}

}  // namespace

SettingsStore::SettingsStore(std::string path, SettingKeys reserved)
    : path_(std::move(path)), reserved_(std::move(reserved)) {
    load();
}

std::string SettingsStore::keptAsideName(const std::string& path, int n) {
    return path + ".corrupt" + (n ? "." + std::to_string(n) : "");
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
    // Through a link, the file that counts (and its temp files) is the link's target.
    const std::string file = files::resolveLinks(path_);
    // Saves killed half-way leave their temp files behind; nothing else ever removes them.
    if (int n = sf::removeStaleTemps(file, kStaleTempAge))
        Log::info("settings: removed " + std::to_string(n) + " temp file(s) of unfinished saves");
    std::string error;
    auto text = sf::readBounded(file, sf::kMaxFileBytes, error);
    if (!text) {
        if (error.empty()) return;  // No file yet: every key reads its default.
        locked_ = "it could not be read at start";
        Log::error("settings: cannot read '" + path_ + "' (" + error +
                   "); using defaults and leaving the file as it is");
        return;
    }
    sf::ParseResult r = sf::parse(*text, reserved_);
    values_ = r.values;
    if (r.damaged()) keepAside(file, *text, r);
}

void SettingsStore::keepAside(const std::string& file, std::string_view text,
                              const sf::ParseResult& r) {
    std::string what = "settings: '" + path_ + "' is damaged (" + std::to_string(r.badLines) +
                       " problem(s), first at line " + std::to_string(r.firstBadLine) + ": " +
                       r.firstProblem + "); ";
    // The names are taken in order, so the highest one in use is the newest.
    int slot = 0;
    while (slot < kKeptAside && !nameFree(keptAsideName(file, slot))) ++slot;
    std::string aside, note;
    int err = 0;
    if (slot > 0 && sameFile(file, keptAsideName(file, slot - 1), text)) {
        aside = keptAsideName(file, slot - 1);
        note = " (kept at an earlier start)";
    } else {
        if (slot == kKeptAside) {
            // All names taken: the oldest goes and the others move down one, so saving
            // never stops for good. Only plain files are moved or removed.
            bool plain = true;
            for (int n = 0; n < kKeptAside; ++n)
                plain = plain && isPlainFile(keptAsideName(file, n));
            bool moved = plain && ::unlink(keptAsideName(file, 0).c_str()) == 0;
            for (int n = 1; moved && n < kKeptAside; ++n)
                moved = ::rename(keptAsideName(file, n).c_str(),
                                 keptAsideName(file, n - 1).c_str()) == 0;
            err = plain ? errno : EEXIST;
            if (moved) {
                slot = kKeptAside - 1;
                note = " (the oldest kept-aside file removed)";
            }
        }
        if (slot < kKeptAside && keepUnder(file, keptAsideName(file, slot), err))
            aside = keptAsideName(file, slot);
    }
    if (aside.empty()) {
        locked_ = "it is damaged and could not be kept aside";
        Log::error(what + "it cannot be kept aside (" + std::strerror(err) +
                   "), so it is left untouched and settings are not saved this run");
        return;
    }
    Log::warn(what + "kept it as '" + aside + "'" + note + "; " + std::to_string(r.values.size()) +
              " value(s) recovered, the rest read their defaults");
    // Replace the damaged file by what was recovered at once, so the next start reads the
    // same values. Should this fail, the damaged file stays in place and the next start
    // recovers the same values from it again.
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
    if (it == values_.end() && !reserved_.count(key) && unreservedCount() >= sf::kMaxEntries) {
        Log::warn("settings: refusing key '" + std::string(key) + "': the store is full");
        return;
    }
    if (it != values_.end())
        it->second = v;
    else
        values_.emplace(std::string(key), v);
    save();
}

size_t SettingsStore::unreservedCount() const {
    size_t n = 0;
    for (auto& kv : values_) n += reserved_.count(kv.first) ? 0 : 1;
    return n;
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
    if (!locked_.empty()) {
        if (!lockReported_)
            Log::error("settings: not saving to '" + path_ + "' (" + locked_ +
                       "); changes last for this run only");
        lockReported_ = true;
        return;
    }
    std::string error;
    if (!files::writeAtomically(path_, sf::format(values_), error)) {
        // Every write tries again; the same failure is told once.
        if (error != lastSaveError_)
            Log::error("settings: could not save '" + path_ + "': " + error +
                       "; the new values are kept for this run");
        lastSaveError_ = error;
        return;
    }
    dirty_ = false;
    lastSaveError_.clear();
#ifdef __EMSCRIPTEN__
    browser_storage::persist();
#endif
}

}  // namespace rs
