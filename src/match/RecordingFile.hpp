#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "match/MatchRecording.hpp"

namespace rs {

// The file form of a MatchRecording: a small versioned binary file, laid out byte by byte in
// docs/recording-format.md. The reader is strict: a file is taken whole or refused with one
// reason, and every count is checked against its limit before anything is allocated, so no
// file, however damaged or hostile, crashes the game or makes it allocate more than a
// recording of kMaxSteps can need. The format has one encoding per recording, so a file
// that reads writes back byte for byte.
namespace recording_file {

inline constexpr std::string_view kMagic = "RSRC";
inline constexpr uint16_t kFormatVersion = 1;
inline constexpr std::string_view kExtension = ".rsrec";
// Bigger than any file a valid recording makes (every run of kMaxSteps and every mark).
inline constexpr size_t kMaxFileBytes = 16u << 20;

enum class Refusal : uint8_t {
    None,
    CannotRead,        // missing, not a plain file, or a read failed
    TooLarge,          // the file is over kMaxFileBytes
    CutShort,          // the file ends inside a field
    WrongMagic,        // not a recording at all
    UnknownVersion,    // a format version this build does not read
    BadHeader,         // a header field outside its range
    HugeCount,         // a step, run or mark count past the reader's limits
    BadCommandBits,    // a command with bits above its six
    BadRun,            // a run of no steps, a length not in its shortest form, or a run
                       // that repeats the one before it
    CommandsPastEnd,   // a side's runs add up to more steps than the recording declares
    CommandsMissing,   // a side's runs add up to fewer steps than the recording declares
    BadMark,           // an unknown mark kind or a value wrong for its kind
    MarksOutOfOrder,   // a mark before the one before it, or a round not after the last
    MarkPastEnd,       // a mark after the last step
    ChecksumMismatch,  // the bytes are not the ones that were written
    TrailingBytes,     // bytes after the checksum
};

// A short English name for the refusal ("cut short", "checksum mismatch").
std::string_view refusalName(Refusal r);

struct ReadResult {
    std::optional<MatchRecording> recording;  // set exactly when refusal is None
    Refusal refusal = Refusal::None;
    // One line for the player or the log: what is wrong and where ("recording refused:
    // cut short (the file ends inside the blue runs at byte 212)").
    std::string message;
    bool ok() const { return refusal == Refusal::None; }
};

// The file's bytes. An invalid header (RecordingHeader::valid) is not written: empty result.
std::string encode(const MatchRecording& recording);
ReadResult decode(std::string_view bytes);

// Writes atomically (a temp file in the same folder, flushed, renamed over path): a failure
// leaves any old file as it was and no temp file behind. False with error set on failure.
bool save(const std::string& path, const MatchRecording& recording, std::string& error);
// Reads at most kMaxFileBytes + 1 bytes of a plain file (never blocks on a FIFO).
ReadResult load(const std::string& path);

// The warning to show before playing a recording made by another build or platform (its
// physics may take other paths), or nothing when both match.
std::optional<std::string> compatibilityWarning(const RecordingHeader& recorded,
                                                std::string_view buildId,
                                                std::string_view platform);
// This build's platform as recordings name it: "linux-x86_64", "web-wasm32", ...
std::string thisPlatform();

// CRC-32 (the IEEE polynomial of zip and PNG), the file's checksum.
uint32_t crc32(std::string_view bytes);

}  // namespace recording_file
}  // namespace rs
