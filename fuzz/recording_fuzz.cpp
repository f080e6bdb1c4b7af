// Any bytes as a recording file: never a crash; a refusal is one printable line with its
// reason; a recording taken is within the limits and writes back as the very same bytes
// (the format has one encoding per recording).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "match/RecordingFile.hpp"

using namespace rs;

namespace {

void check(std::string_view bytes) {
    recording_file::ReadResult r = recording_file::decode(bytes);
    if (!r.ok()) {
        if (r.recording || r.message.empty()) std::abort();
        for (unsigned char ch : r.message)
            if (ch < 0x20 || ch == 0x7f) std::abort();
        return;
    }
    const MatchRecording& rec = *r.recording;
    if (!rec.header().valid() || rec.stepCount() > MatchRecording::kMaxSteps ||
        rec.marks().size() > MatchRecording::kMaxMarks)
        std::abort();
    for (const RecordingMark& m : rec.marks())
        if (m.step > rec.stepCount()) std::abort();
    // Forwards (the cursor's walk), then backwards (its jumps): the same commands.
    std::string forwards;
    for (uint32_t s = 0; s < rec.stepCount(); ++s)
        forwards += static_cast<char>(rec.commandAt(Side::Blue, s).bits());
    for (uint32_t s = rec.stepCount(); s-- > 0;)
        if (static_cast<char>(rec.commandAt(Side::Blue, s).bits()) != forwards[s]) std::abort();
    if (recording_file::encode(rec) != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    // Mutations almost never keep the checksum right; with the last four bytes made the
    // checksum of the rest, the fuzzer also reaches the files the reader takes.
    if (size >= 4) {
        uint32_t crc = recording_file::crc32(std::string_view(bytes).substr(0, size - 4));
        for (int i = 0; i < 4; ++i) bytes[size - 4 + i] = static_cast<char>(crc >> (8 * i));
        check(bytes);
    }
    return 0;
}
