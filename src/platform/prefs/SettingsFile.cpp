/*
 * Turns settings text into a map and back, reads files up to a limit and clears out stale temp
 * files. parse() cuts the text into lines for a Reader, whose line() handles the header and
 * trailer and passes the rest to entry(). Damage is counted and reading goes on, so good entries
 * around a bad line survive. format() writes text that parse() accepts, provided the keys pass
 * validKey() and floats are finite, which it does not check itself.
 */
#include "platform/prefs/SettingsFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>
#include "platform/core/FromChars.hpp"

namespace rs::settings_file {

namespace {

// The state of one parse; reserved is a reference, so the key set must outlive the Reader.
struct Reader {
    const SettingKeys& reserved;
    ParseResult result;
    bool headerSeen = false;
    bool ended = false;
    size_t unreserved = 0;  // entries that count towards kMaxEntries

    // Counts every problem but keeps the details of the first one only. A line can count twice, as
    // when a wrong first line is also no valid entry.
    void bad(int line, std::string problem) {
        if (result.badLines++ == 0) {
            result.firstBadLine = line;
            result.firstProblem = std::move(problem);
        }
    }
    void entry(int line, std::string_view text);
    void line(int number, std::string_view text, bool terminated);
};

// The views point into s and last only as long as its text. Runs of blanks give no empty words.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

template <class T>
bool number(std::string_view s, T& out) {
    auto [end, ec] = rs::fromChars(s.data(), s.data() + s.size(), out);
    // Without the end test, "12x" would pass as 12.
    return ec == std::errc() && end == s.data() + s.size();
}

void Reader::entry(int line, std::string_view text) {
    auto w = words(text);
    if (w.size() != 3 || (w[0] != "int" && w[0] != "float")) {
        bad(line, "expected 'int KEY VALUE' or 'float KEY VALUE'");
        return;
    }
    if (!validKey(w[1])) {
        bad(line, "invalid key");
        return;
    }
    SettingValue v;
    v.isFloat = w[0] == "float";
    if (v.isFloat ? !number(w[2], v.f) : !number(w[2], v.i)) {
        bad(line, "value is not a valid " + std::string(w[0]));
        return;
    }
    // A non-finite float is never a setting the game wrote: it reads as absent.
    if (v.isFloat && !std::isfinite(v.f)) {
        bad(line, "value is not a finite number");
        return;
    }
    std::string key(w[1]);
    bool own = reserved.count(key) > 0;
    // A repeated key is reported, yet its later value wins: "int a 1" then "int a 2" leaves 2. It
    // adds no entry, so the limit is not tested for it.
    if (result.values.count(key)) {
        bad(line, "key '" + key + "' appears twice");
    } else if (!own && unreserved >= kMaxEntries) {
        bad(line, "more than " + std::to_string(kMaxEntries) + " entries");
        return;
    } else if (!own) {
        ++unreserved;
    }
    result.values[key] = v;
}

void Reader::line(int number, std::string_view text, bool terminated) {
    // Lines are split at '\n' alone, so a file with CRLF endings still carries the '\r' here.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (number == 1) {
        headerSeen = text == kHeader;
        if (headerSeen) return;
        bad(1, "missing header '" + std::string(kHeader) + "'");
    }
    auto w = words(text);
    if (w.empty() || w[0].front() == '#') return;
    if (ended) {
        bad(number, "text after '" + std::string(kTrailer) + "'");
        return;
    }
    // Tested before the newline check, so a final "end" without a newline still completes the
    // file. The match is exact: " end" goes on to entry() and is reported.
    if (text == kTrailer) {
        ended = true;
        return;
    }
    // A last line without its newline may have been cut anywhere, even inside a number.
    if (!terminated) {
        bad(number, "line is cut short");
        return;
    }
    entry(number, text);
}

}  // namespace

bool validKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    // Bytes above 127 fail either way: a signed char makes them negative, an unsigned one puts
    // them above '~'.
    for (char c : key)
        if (c <= ' ' || c > '~') return false;
    return true;
}

ParseResult parse(std::string_view text, const SettingKeys& reserved) {
    Reader r{reserved, {}};
    if (text.size() > kMaxFileBytes) {
        r.bad(0, "file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
        // The cut may fall inside a line; that piece then has no newline, so line() reports it
        // instead of storing a shortened number.
        text = text.substr(0, kMaxFileBytes);
    }
    int number = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        bool terminated = nl != std::string_view::npos;
        size_t end = terminated ? nl : text.size();
        r.line(++number, text.substr(pos, end - pos), terminated);
        // After an unterminated last line this is one past the size, which ends the loop.
        pos = end + 1;
    }
    if (number == 0) r.bad(1, "file is empty");
    if (!r.ended)
        r.bad(number + 1, "missing '" + std::string(kTrailer) + "' line (file cut short)");
    // A member of a local is not moved implicitly; without std::move the whole map would be
    // copied.
    return std::move(r.result);
}

std::string format(const SettingMap& values) {
    std::string out(kHeader);
    out += '\n';
    char buf[64];
    // The map is sorted by key, so equal settings give identical text.
    for (auto& [key, v] : values) {
        // Shortest text that reads back as the same value, independent of the locale.
        auto res = v.isFloat ? rs::toChars(buf, buf + sizeof buf, v.f)
                             : rs::toChars(buf, buf + sizeof buf, v.i);
        out += v.isFloat ? "float " : "int ";
        out += key;
        out += ' ';
        out.append(buf, res.ptr);
        out += '\n';
    }
    out += kTrailer;
    out += '\n';
    return out;
}

bool isTempName(std::string_view fileName, std::string_view baseName) {
    // mkstemp's pattern: the base name, ".tmp." and six letters or digits.
    if (fileName.size() != baseName.size() + kTempInfix.size() + 6) return false;
    // The length check above keeps these offsets in range. For "settings.txt" and ".tmp.", a match
    // has 12 + 5 + 6 = 23 characters.
    if (fileName.substr(0, baseName.size()) != baseName) return false;
    if (fileName.substr(baseName.size(), kTempInfix.size()) != kTempInfix) return false;
    for (char c : fileName.substr(baseName.size() + kTempInfix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

std::optional<std::string> readBounded(const std::string& path, size_t limit, std::string& error) {
    // Non-blocking, so a FIFO put in the file's place cannot hang the game.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file leaves error untouched, so the caller must pass it in empty to tell the
        // two cases apart.
        if (errno != ENOENT) error = std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    // Checked on the open descriptor, so it describes the very file read below even if the path is
    // replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char buf[8192];
    // Stops once the text is longer than limit, which is how the caller recognises an oversized
    // file.
    while (text.size() <= limit) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

int removeStaleTemps(const std::string& path, std::chrono::seconds minAge) {
    namespace fs = std::filesystem;
    fs::path p(path);
    std::string base = p.filename().string();
    // A bare file name has an empty parent path, which cannot be opened as a directory.
    fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    int removed = 0;
    const auto now = std::chrono::system_clock::now();
    // A folder that cannot be opened or read on ends the loop without throwing, and the count so
    // far is returned.
    for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!isTempName(name, base)) continue;
        struct stat st {};
        // Only plain files of ours: never a link, a folder or another user's file.
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        // A young one may be another copy of the game saving right now.
        auto modified = std::chrono::system_clock::from_time_t(st.st_mtime);
        // A modification time in the future gives a negative age, so with a non-negative minAge
        // that file stays.
        if (now - modified < minAge) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace rs::settings_file
