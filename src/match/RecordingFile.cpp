/*
 * Turns a recording into the bytes of its file. encode appends the header, the two sides' runs and
 * the marks to one growing string, and ends with a CRC-32 of all the bytes before it; save passes
 * that string to the atomic file writer. Fields carry no tags, so their order here must match the
 * order in which decode reads them. The checksum and the refusal names below are used by the
 * reader too. The platform functions at the end only produce text and touch no recording bytes.
 */
#include "match/RecordingFile.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "platform/prefs/SettingsFile.hpp"

namespace rs::recording_file {

static_assert(std::numeric_limits<float>::is_iec559, "floats are stored as IEEE 754 bits");

namespace {

using Kind = RecordingMark::Kind;

// Float bits by copy: the web build's standard library has no std::bit_cast.
uint32_t bitsOf(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Each entry is the CRC remainder of one byte value, worked out by eight shifts with the
// bit-reversed polynomial. Entry 128 shifts seven times down to 1, and the eighth shift makes it
// 0xEDB88320.
constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}
constexpr auto kCrcTable = makeCrcTable();

// Little-endian writing.
struct Writer {
    std::string out;
    void u8(uint8_t v) { out.push_back(static_cast<char>(v)); }
    void u16(uint16_t v) {
        // Shifting sends the lowest byte first whatever the host's byte order: 0x0102 goes out as
        // 02 01.
        for (int i = 0; i < 2; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void u64(uint64_t v) {
        for (int i = 0; i < 8; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void f32(float v) { u32(bitsOf(v)); }
    void label(const std::string& s) {
        // One byte holds the size, so the text must be at most 255 bytes; a longer one would
        // record a wrapped size in front of all its characters.
        u8(static_cast<uint8_t>(s.size()));
        out += s;
    }
    // Unsigned LEB128, shortest form.
    void length(uint32_t v) {
        // The low seven bits go out first, with the top bit set while more follow. 300 leaves as
        // AC 02: 300 & 0x7F is 0x2C, plus 0x80, then 300 >> 7 is 2.
        while (v >= 0x80) {
            u8(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        u8(static_cast<uint8_t>(v));
    }
};

uint32_t markPayload(const RecordingMark& m) {
    switch (m.kind) {
        case Kind::RoundStart:
            return m.round;
        case Kind::FrameTime:
            // Frame times are stored as whole numbers, not as float bits, so any fraction is
            // dropped.
            return static_cast<uint32_t>(m.value);
        case Kind::GameSpeed:
        case Kind::CharacterMass:
            return bitsOf(m.value);
        default:
            // Kinds without a value still fill the four payload bytes, and the reader refuses a
            // pause, resume or escape key whose payload is not 0.
            return 0;
    }
}

}  // namespace

// There is no default case, so a compiler can warn when a new refusal has no name; the last return
// serves values outside the enum.
std::string_view refusalName(Refusal r) {
    switch (r) {
        case Refusal::None:
            return "none";
        case Refusal::CannotRead:
            return "cannot read";
        case Refusal::TooLarge:
            return "too large";
        case Refusal::CutShort:
            return "cut short";
        case Refusal::WrongMagic:
            return "wrong magic";
        case Refusal::UnknownVersion:
            return "unknown version";
        case Refusal::BadHeader:
            return "bad header";
        case Refusal::HugeCount:
            return "huge count";
        case Refusal::BadCommandBits:
            return "bad command bits";
        case Refusal::BadRun:
            return "bad run";
        case Refusal::CommandsPastEnd:
            return "commands past the end";
        case Refusal::CommandsMissing:
            return "commands missing";
        case Refusal::BadMark:
            return "bad mark";
        case Refusal::MarksOutOfOrder:
            return "marks out of order";
        case Refusal::MarkPastEnd:
            return "mark past the end";
        case Refusal::ChecksumMismatch:
            return "checksum mismatch";
        case Refusal::TrailingBytes:
            return "trailing bytes";
    }
    return "unknown";
}

uint32_t crc32(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes) c = kCrcTable[(c ^ static_cast<uint8_t>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string encode(const MatchRecording& rec) {
    const RecordingHeader& h = rec.header();
    // save takes the empty string as the sign of a bad header. No other result is empty, since the
    // magic is written first.
    if (!h.valid()) return {};
    Writer w;
    w.out += kMagic;
    w.u16(kFormatVersion);
    w.label(h.buildId);
    w.label(h.platform);
    w.u64(h.seed);
    w.u8(static_cast<uint8_t>(h.mode));
    w.u8(static_cast<uint8_t>(h.botLevel));
    w.f32(h.gameSpeed);
    w.f32(h.characterMass);
    w.u32(rec.stepCount());
    for (Side side : {Side::Red, Side::Blue}) {
        const auto& runs = rec.runs(side);
        w.u32(static_cast<uint32_t>(runs.size()));
        for (size_t i = 0; i < runs.size(); ++i) {
            // A run knows only its first step, so its length is the distance to the next run, or
            // to the step count for the last one. Runs starting at 0, 5 and 12 in 20 steps get
            // lengths 5, 7 and 8.
            uint32_t end = i + 1 < runs.size() ? runs[i + 1].firstStep() : rec.stepCount();
            w.u8(runs[i].command().bits());
            w.length(end - runs[i].firstStep());
        }
    }
    w.u32(static_cast<uint32_t>(rec.marks().size()));
    for (const RecordingMark& m : rec.marks()) {
        w.u32(m.step);
        w.u8(static_cast<uint8_t>(m.kind));
        w.u32(markPayload(m));
    }
    // The CRC is computed before its own four bytes are appended, so it covers everything from the
    // magic to the last mark.
    w.u32(crc32(w.out));
    // A member of a local is not moved on return by itself; without the move the whole buffer
    // would be copied.
    return std::move(w.out);
}

bool save(const std::string& path, const MatchRecording& rec, std::string& error) {
    std::string bytes = encode(rec);
    if (bytes.empty()) {
        error = "the recording's header is not valid";
        return false;
    }
    return settings_file::writeAtomically(path, bytes, error);
}

std::optional<std::string> compatibilityWarning(const RecordingHeader& recorded,
                                                std::string_view buildId,
                                                std::string_view platform) {
    if (recorded.buildId == buildId && recorded.platform == platform) return std::nullopt;
    return "this recording was made by build '" + recorded.buildId + "' on '" + recorded.platform +
           "', this is build '" + std::string(buildId) + "' on '" + std::string(platform) +
           "': it may not repeat exactly";
}

// Android compilers define __linux__ as well, so the Android test has to come before the Linux
// one.
std::string thisPlatform() {
#if defined(__EMSCRIPTEN__)
    std::string os = "web";
#elif defined(__ANDROID__)
    std::string os = "android";
#elif defined(__linux__)
    std::string os = "linux";
#elif defined(__APPLE__)
    std::string os = "apple";
#elif defined(_WIN32)
    std::string os = "windows";
#else
    std::string os = "unknown";
#endif
#if defined(__x86_64__) || defined(_M_X64)
    return os + "-x86_64";
#elif defined(__aarch64__)
    return os + "-arm64";
#elif defined(__wasm32__)
    return os + "-wasm32";
#elif defined(__i386__)
    return os + "-x86";
#elif defined(__arm__)
    return os + "-arm";
#else
    return os + "-unknown";
#endif
}

}  // namespace rs::recording_file
