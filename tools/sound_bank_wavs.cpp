// Writes every clip of the synthesised sound bank as a 16-bit mono WAV file, for listening
// to the bank by hand: sound_bank_wavs FOLDER (scripts/sounds runs it).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/audio/SoundBank.hpp"

namespace {

// Writes a 44-byte header, then the samples. The sizes come from the clip beforehand, so the file
// is written straight through without seeking back.
bool writeWav(const std::string& path, const rs::AudioClip& clip) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    auto bytes = static_cast<uint32_t>(clip.samples().size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own first 8 bytes, 44 - 8 = 36: 1000 samples take 2000 bytes
    // and give 2036.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16), u16(1), u16(1), u32(static_cast<uint32_t>(clip.sampleRate()));
    u32(static_cast<uint32_t>(clip.sampleRate() * 2)), u16(2), u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (float s : clip.samples()) {
        // Clamped before scaling so a loud sample can't overflow 16 bits: 1.5 becomes 32767 and -1
        // becomes -32767.
        auto q = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
        std::fwrite(&q, 2, 1, f);
    }
    // Closing flushes what is still buffered, so its result counts too.
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    auto& bank = rs::SoundBank::shared();
    for (const auto& name : bank.names()) {
        std::string path = std::string(argv[1]) + "/" + name + ".wav";
        // The first failure ends the run; files already written stay.
        if (!writeWav(path, *bank.get(name))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
