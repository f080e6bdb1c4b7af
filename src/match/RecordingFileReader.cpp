// The strict reader of recording files: every field checked as it is reached, every count
// against its limit and the bytes left before anything is allocated for it.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "match/RecordingFile.hpp"
#include "platform/prefs/SettingsFile.hpp"

namespace rs::recording_file {

namespace {

using Kind = RecordingMark::Kind;

constexpr size_t kMarkBytes = 9;       // step u32, kind u8, payload u32
constexpr size_t kMinRunBytes = 2;     // command u8, length of one byte
// Three bytes carry 21 bits, lengths up to 2097151. A kMaxSteps above that would need a larger
// value here.
constexpr size_t kMaxLengthBytes = 3;  // 7 bits each: enough for kMaxSteps

// Float bits by copy: the web build's standard library has no std::bit_cast.
float floatOf(uint32_t b) {
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

// Little-endian reading that stops at the first fault and keeps its reason.
class Reader {
public:
    // The reader keeps a view, not a copy, so the bytes must outlive it and every view that take
    // hands out.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    size_t pos() const { return pos_; }
    // This cannot wrap below zero, because take moves pos_ only after checking that enough bytes
    // are left.
    size_t left() const { return bytes_.size() - pos_; }
    bool failed() const { return refusal_ != Refusal::None; }
    Refusal refusal() const { return refusal_; }
    const std::string& detail() const { return detail_; }

    // Keeps only the first fault, so a later call cannot replace the real cause. It returns false
    // in every case, which lets callers refuse and leave in one statement or inside an && chain.
    bool fail(Refusal r, const std::string& what) {
        if (!failed()) {
            refusal_ = r;
            detail_ = what + " (byte " + std::to_string(at_) + " of " +
                      std::to_string(bytes_.size()) + ")";
        }
        return false;
    }

    bool take(size_t n, const char* what, std::string_view& out) {
        // Set before the length check, so that a cut-short message names the byte where the field
        // starts.
        at_ = pos_;
        if (left() < n) return fail(Refusal::CutShort, std::string("the file ends inside ") + what);
        out = bytes_.substr(pos_, n);
        pos_ += n;
        return true;
    }
    // Builds an unsigned integer from its lowest byte up, on any host byte order: 02 01 becomes
    // 0x0102. The cast to uint8_t comes first because a plain char may be signed, and a byte such
    // as 0x80 would then spread ones over the higher bits. When the bytes run out, v is left
    // unchanged.
    template <typename T>
    bool le(T& v, const char* what) {
        std::string_view b;
        if (!take(sizeof(T), what, b)) return false;
        v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v |= static_cast<T>(static_cast<T>(static_cast<uint8_t>(b[i])) << (8 * i));
        return true;
    }
    bool f32(float& v, const char* what) {
        uint32_t bits = 0;
        if (!le(bits, what)) return false;
        v = floatOf(bits);
        return true;
    }
    bool label(std::string& s, const char* what) {
        uint8_t n = 0;
        std::string_view b;
        if (!le(n, what)) return false;
        // The size byte can say up to 255, so it is held to the label limit before the text is
        // taken.
        if (n > RecordingHeader::kMaxLabelLength)
            return fail(Refusal::BadHeader, std::string(what) + " longer than " +
                                                std::to_string(RecordingHeader::kMaxLabelLength));
        if (!take(n, what, b)) return false;
        if (!RecordingHeader::validLabel(b))
            return fail(Refusal::BadHeader, std::string(what) + " not printable text");
        s = b;
        return true;
    }
    // A run length: unsigned LEB128 in its shortest form, 1 to 3 bytes.
    bool length(uint32_t& v, const char* what) {
        v = 0;
        size_t start = pos_;
        for (size_t i = 0;; ++i) {
            uint8_t b = 0;
            if (!le(b, what)) return false;
            // le has just moved at_ to this byte; moving it back makes the faults below point at
            // the length's first byte.
            at_ = start;
            // A last byte of 0 adds nothing, so 85 00 would be a second way to write the 5 that 05
            // already gives. A single 00 gets through here and is refused by readRuns as a run of
            // no steps.
            if (i > 0 && b == 0)
                return fail(Refusal::BadRun, std::string(what) + ": padded length");
            // For AC 02 the first byte gives 0x2C, which is 44, and the second gives 2 << 7, which
            // is 256: together 300.
            v |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) return true;
            // A third byte that still asks for more is refused, so the shift above never exceeds
            // 14.
            if (i + 1 == kMaxLengthBytes)
                return fail(Refusal::BadRun, std::string(what) + ": length over 3 bytes");
        }
    }
    // Makes a fault name the current position, for checks made after a field rather than while
    // reading one. The next take moves it again.
    void markField() { at_ = pos_; }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
    size_t at_ = 0;  // where the field being read starts
    Refusal refusal_ = Refusal::None;
    std::string detail_;
};

struct Run {
    uint8_t bits;
    uint32_t length;
};

// Fills the header in file order. The magic and version come first, since the layout of what
// follows is only known once the version matches. On false, h may be partly filled and must not be
// used.
bool readHeader(Reader& r, RecordingHeader& h) {
    std::string_view magic;
    uint16_t version = 0;
    uint8_t mode = 0, level = 0;
    if (!r.take(kMagic.size(), "the magic", magic)) return false;
    if (magic != kMagic) return r.fail(Refusal::WrongMagic, "not a Ringside recording");
    if (!r.le(version, "the format version")) return false;
    if (version != kFormatVersion)
        return r.fail(Refusal::UnknownVersion, "format version " + std::to_string(version) +
                                                   ", this build reads " +
                                                   std::to_string(kFormatVersion));
    if (!r.label(h.buildId, "the build id") || !r.label(h.platform, "the platform") ||
        !r.le(h.seed, "the seed") || !r.le(mode, "the mode"))
        return false;
    // Checked as a plain number before the cast, so the enum never holds a value outside its
    // range; the bot level below is handled the same way.
    if (mode != 1 && mode != 2)
        return r.fail(Refusal::BadHeader, "mode " + std::to_string(mode) + " (1 or 2)");
    h.mode = static_cast<RecordingHeader::Mode>(mode);
    if (!r.le(level, "the bot level")) return false;
    if (level > 2)
        return r.fail(Refusal::BadHeader, "bot level " + std::to_string(level) + " (0 to 2)");
    h.botLevel = static_cast<RecordingHeader::BotLevel>(level);
    if (!r.f32(h.gameSpeed, "the game speed")) return false;
    if (!RecordingHeader::validSetting(h.gameSpeed))
        return r.fail(Refusal::BadHeader, "game speed not finite and above 0");
    if (!r.f32(h.characterMass, "the character mass")) return false;
    if (!RecordingHeader::validSetting(h.characterMass))
        return r.fail(Refusal::BadHeader, "character mass not finite and above 0");
    return true;
}

// On success the runs cover exactly the declared steps, none is empty and no two neighbours hold
// the same command. rebuild depends on this to index them without checks of its own. With 0 steps
// only a count of 0 passes.
bool readRuns(Reader& r, Side side, uint32_t steps, std::vector<Run>& runs) {
    const std::string name = std::string("the ") + sideName(side) + " runs";
    uint32_t count = 0;
    if (!r.le(count, (name + "' count").c_str())) return false;
    // Every run covers at least one step and takes at least two bytes: a count past either
    // is refused before anything is reserved for it.
    if (count > steps)
        return r.fail(Refusal::HugeCount, name + ": " + std::to_string(count) + " runs for " +
                                              std::to_string(steps) + " steps");
    // With 100 bytes left, at most 50 runs can follow, so a false count cannot cause a large
    // reserve.
    if (count > r.left() / kMinRunBytes)
        return r.fail(Refusal::CutShort,
                      name + ": " + std::to_string(count) + " runs cannot fit in the bytes left");
    runs.reserve(count);
    uint64_t covered = 0;
    for (uint32_t i = 0; i < count; ++i) {
        Run run{};
        r.markField();
        if (!r.le(run.bits, name.c_str())) return false;
        if (run.bits & ~FighterCommand::kValidBits)
            return r.fail(Refusal::BadCommandBits, name + ": command bits " +
                                                       std::to_string(run.bits) +
                                                       " above the six a command has");
        if (!r.length(run.length, name.c_str())) return false;
        if (run.length == 0) return r.fail(Refusal::BadRun, name + ": a run of no steps");
        // Two equal neighbours could be written as one longer run, which would give the same
        // recording two encodings.
        if (!runs.empty() && runs.back().bits == run.bits)
            return r.fail(Refusal::BadRun, name + ": a run repeats the command before it");
        covered += run.length;
        // Tested after each run, so reading stops at the first one that goes too far.
        if (covered > steps)
            return r.fail(Refusal::CommandsPastEnd,
                          name + " pass the " + std::to_string(steps) + " steps declared");
        runs.push_back(run);
    }
    // The fault below concerns the whole list, so it points just past the last run instead of at
    // that run's length.
    r.markField();
    if (covered < steps)
        return r.fail(Refusal::CommandsMissing, name + " cover " + std::to_string(covered) +
                                                    " of " + std::to_string(steps) + " steps");
    return true;
}

// On success the marks are sorted by step, none lies past the end, and round numbers strictly
// rise. rebuild needs the sorting to place them in a single pass.
bool readMarks(Reader& r, uint32_t steps, std::vector<RecordingMark>& marks) {
    uint32_t count = 0;
    if (!r.le(count, "the mark count")) return false;
    if (count > MatchRecording::kMaxMarks)
        return r.fail(Refusal::HugeCount, std::to_string(count) + " marks, at most " +
                                              std::to_string(MatchRecording::kMaxMarks));
    if (count > r.left() / kMarkBytes)
        return r.fail(Refusal::CutShort,
                      std::to_string(count) + " marks cannot fit in the bytes left");
    marks.reserve(count);
    uint32_t lastRound = 0;
    bool roundSeen = false;
    for (uint32_t i = 0; i < count; ++i) {
        RecordingMark m;
        uint8_t kind = 0;
        uint32_t payload = 0;
        r.markField();
        if (!r.le(m.step, "a mark") || !r.le(kind, "a mark") || !r.le(payload, "a mark"))
            return false;
        const std::string which = "mark " + std::to_string(i);
        // The range check comes before the cast, so the switch below needs no default case.
        if (kind < 1 || kind > 7)
            return r.fail(Refusal::BadMark, which + ": unknown kind " + std::to_string(kind));
        m.kind = static_cast<Kind>(kind);
        // Marks may share a step; they then keep their file order.
        if (!marks.empty() && m.step < marks.back().step)
            return r.fail(Refusal::MarksOutOfOrder, which + " at step " + std::to_string(m.step) +
                                                        " comes after step " +
                                                        std::to_string(marks.back().step));
        // A mark at exactly steps is allowed: it falls after the last command and is added by the
        // final markUpTo in rebuild.
        if (m.step > steps)
            return r.fail(Refusal::MarkPastEnd, which + " at step " + std::to_string(m.step) +
                                                    " of " + std::to_string(steps));
        switch (m.kind) {
            case Kind::Pause:
            case Kind::Resume:
            case Kind::EscapeKey:
                // A payload that means nothing must be 0; if it were ignored, the file would not
                // write back byte for byte.
                if (payload != 0)
                    return r.fail(Refusal::BadMark, which + ": a value on a pause, resume or key");
                break;
            case Kind::FrameTime:
                if (payload < 1 || payload > MatchRecording::kMaxFrameTicks)
                    return r.fail(Refusal::BadMark, which + ": a frame time of " +
                                                        std::to_string(payload) + " ticks");
                // The payload is a whole number here, not float bits, matching what markPayload
                // writes.
                m.value = static_cast<float>(payload);
                break;
            case Kind::RoundStart:
                if (payload > MatchRecording::kMaxRound)
                    return r.fail(Refusal::BadMark, which + ": round " + std::to_string(payload));
                // roundSeen lets the first round be 0, which the comparison with the initial
                // lastRound alone would refuse.
                if (roundSeen && payload <= lastRound)
                    return r.fail(Refusal::MarksOutOfOrder,
                                  which + ": round " + std::to_string(payload) + " after round " +
                                      std::to_string(lastRound));
                m.round = lastRound = payload;
                roundSeen = true;
                break;
            case Kind::GameSpeed:
            case Kind::CharacterMass:
                m.value = floatOf(payload);
                if (!RecordingHeader::validSetting(m.value))
                    return r.fail(Refusal::BadMark, which + ": a setting not finite and above 0");
                break;
        }
        marks.push_back(m);
    }
    return true;
}

// Both sides' runs and the marks, stepped through together into a recording.
bool rebuild(Reader& r, uint32_t steps, const std::vector<Run>& red, const std::vector<Run>& blue,
             const std::vector<RecordingMark>& marks, MatchRecording& rec) {
    // a and b are the current run of each side, aLeft and bLeft the steps still unused in them,
    // and m the next mark to add.
    size_t a = 0, b = 0, m = 0;
    uint32_t aLeft = red.empty() ? 0 : red[0].length;
    uint32_t bLeft = blue.empty() ? 0 : blue[0].length;
    // Adds every mark standing at this step. It runs before the step's commands are appended, so a
    // mark goes in when the recording holds exactly as many steps as the mark names.
    auto markUpTo = [&](uint32_t step) {
        for (; m < marks.size() && marks[m].step == step; ++m)
            if (!rec.addMark(marks[m]))
                return r.fail(Refusal::BadMark, "mark " + std::to_string(m) + " is not valid here");
        return true;
    };
    for (uint32_t step = 0; step < steps;) {
        if (!markUpTo(step)) return false;
        // Appends the longest stretch in which neither side changes command and no mark falls.
        // With 5 red steps and 8 blue steps left and a mark at step 3, the first pass appends 3
        // steps, then the mark goes in, and the next pass appends the 2 red steps left.
        uint32_t n = std::min(aLeft, bLeft);
        // The marks at this step are already added and the rest are sorted, so this difference is
        // at least 1 and the loop moves on.
        if (m < marks.size()) n = std::min(n, marks[m].step - step);
        rec.append(FighterCommand::fromBits(red[a].bits), FighterCommand::fromBits(blue[b].bits),
                   n);
        step += n;
        aLeft -= n;
        bLeft -= n;
        // An index passes the end of its list only when all steps are used, because both sides add
        // up to steps; the loop then stops before reading it.
        if (aLeft == 0 && ++a < red.size()) aLeft = red[a].length;
        if (bLeft == 0 && ++b < blue.size()) bLeft = blue[b].length;
    }
    // Adds the marks at the very end. In a recording of no steps the loop never runs, and this
    // call adds all of them.
    return markUpTo(steps);
}

// Leaves recording empty, as ReadResult promises for a refusal. A message reads like "recording
// refused: wrong magic: not a Ringside recording".
ReadResult refused(Refusal why, const std::string& detail) {
    ReadResult res;
    res.refusal = why;
    res.message = "recording refused: " + std::string(refusalName(why)) + ": " + detail;
    return res;
}

}  // namespace

// Reads all fields first, then checks the checksum, then looks for extra bytes, and builds the
// recording only when all of that has passed. A damaged field is therefore often reported by its
// own reason rather than as a checksum mismatch. The input "RS" counts as cut short and "RX" as
// wrong magic; empty input is cut short.
ReadResult decode(std::string_view bytes) {
    // A file too short to hold the magic is cut short if what it holds is the magic's start.
    if (bytes.size() < kMagic.size() && bytes != kMagic.substr(0, bytes.size()))
        return refused(Refusal::WrongMagic, "not a Ringside recording");
    Reader r(bytes);
    RecordingHeader header;
    uint32_t steps = 0;
    std::vector<Run> red, blue;
    std::vector<RecordingMark> marks;
    uint32_t stored = 0;
    // The && chain keeps the file order and stops at the first false, so no part is read after a
    // fault.
    bool read = readHeader(r, header) && r.le(steps, "the step count") &&
                (steps <= MatchRecording::kMaxSteps ||
                 r.fail(Refusal::HugeCount, std::to_string(steps) + " steps, at most " +
                                                std::to_string(MatchRecording::kMaxSteps))) &&
                readRuns(r, Side::Red, steps, red) && readRuns(r, Side::Blue, steps, blue) &&
                readMarks(r, steps, marks);
    // Taken before the stored checksum is read, since the CRC covers only the bytes ahead of it.
    size_t checked = r.pos();
    read = read && r.le(stored, "the checksum");
    if (read && stored != crc32(bytes.substr(0, checked)))
        read = r.fail(Refusal::ChecksumMismatch, "the bytes are not the ones written");
    if (read && r.left() > 0) {
        r.markField();
        read =
            r.fail(Refusal::TrailingBytes, std::to_string(r.left()) + " bytes after the checksum");
    }
    MatchRecording rec(header);
    if (read) read = rebuild(r, steps, red, blue, marks, rec);
    if (!read) return refused(r.refusal(), r.detail());
    ReadResult res;
    res.recording = std::move(rec);
    return res;
}

ReadResult load(const std::string& path) {
    std::string error;
    auto bytes = settings_file::readBounded(path, kMaxFileBytes, error);
    if (!bytes)
        return refused(Refusal::CannotRead,
                       "'" + path + "': " + (error.empty() ? "no such file" : error));
    // The bounded read may return one byte more than the limit, which is how an oversized file
    // shows; one of exactly 16 MB still goes to decode.
    if (bytes->size() > kMaxFileBytes)
        return refused(Refusal::TooLarge,
                       "'" + path + "' is over " + std::to_string(kMaxFileBytes >> 20) + " MB");
    return decode(*bytes);
}

}  // namespace rs::recording_file
