/*
 * Sends each log line to one process-wide sink if one is set, otherwise to stderr after filtering
 * by level. The sink and the quiet flag are shared by all callers and take no lock. The capture
 * class swaps itself in as the sink and puts the former one back when it dies, so nested captures
 * must end in reverse order. Escaping is a separate step that callers apply to text themselves;
 * writing a line does not do it.
 */
#include "platform/core/Log.hpp"

#include <cstdio>
#include <cstdlib>

namespace rs {

namespace {
Log::Sink& sinkRef() {
    static Log::Sink sink;
    return sink;
}
bool& quietRef() {
    static bool quiet = false;
    return quiet;
}
}  // namespace

void Log::write(LogLevel level, std::string_view msg) {
    if (auto& s = sinkRef()) {
        // Comes before the level checks, so a sink also gets debug lines and ignores the quiet
        // flag.
        s(level, std::string(msg));
        return;
    }
    // Read once, at the first line written without a sink; later changes to the environment have
    // no effect.
    static const bool debugShown = std::getenv("RINGSIDE_DEBUG_LOG") != nullptr;
    if (level == LogLevel::Debug && !debugShown) return;
    if (level <= LogLevel::Info && quietRef()) return;
    const char* tag =
        level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(msg.size()), msg.data());
}

Log::Sink Log::setSink(Sink sink) {
    Sink old = std::move(sinkRef());
    sinkRef() = std::move(sink);
    return old;
}

void Log::setQuiet(bool quiet) {
    quietRef() = quiet;
}

namespace {

// Length of the well-formed UTF-8 sequence at s[i] (2 to 4 bytes), 0 if there is none.
size_t utf8Length(std::string_view s, size_t i) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = at(i);
    // Bytes 0x80 to 0xc1 cannot start a sequence: they are continuations or overlong leads.
    size_t n = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
    if (n == 0 || c > 0xf4 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((at(i + k) & 0xc0) != 0x80) return 0;
    unsigned char d = at(i + 1);
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
    if ((c == 0xe0 && d < 0xa0) || (c == 0xed && d >= 0xa0) || (c == 0xf0 && d < 0x90) ||
        (c == 0xf4 && d >= 0x90))
        return 0;
    // C1 controls (U+0080 to U+009F) act on terminals as their 7-bit forms do.
    if (c == 0xc2 && d < 0xa0) return 0;
    return n;
}

}  // namespace

std::string Log::printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            if (c == '\\') out += '\\';
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (size_t n = c >= 0x80 ? utf8Length(text, i) : 0) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
        // Only one byte is consumed, so a broken sequence resumes at its next byte: 0xe2 followed
        // by 'A' gives \xe2A.
        ++i;
    }
    return out;
}

LogCapture::LogCapture() {
    previous_ = Log::setSink([this](LogLevel l, const std::string& t) {
        lines_.push_back({l, t});
    });
}

LogCapture::~LogCapture() {
    Log::setSink(std::move(previous_));
}

int LogCapture::count(std::string_view text) const {
    int n = 0;
    // Counts lines, not occurrences; an empty text matches every line.
    for (auto& l : lines_) n += l.text.find(text) != std::string::npos;
    return n;
}

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (auto& l : lines_) n += l.level == level;
    return n;
}

}  // namespace rs
