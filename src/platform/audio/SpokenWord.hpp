#pragma once
#include <cstddef>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/Synth.hpp"

namespace rs {

// Words spoken by a real speech synthesiser when the game was built, carried in the binary
// as WAV bytes; the game itself links no speech library.
class SpokenWord {
public:
    // The countdown word at Synth::sampleRate, with a little room around the voice; null
    // (with an error line) if the carried bytes do not decode.
    static AudioClipPtr countdown(Synth::Word word);
    // Mono 16-bit PCM WAV bytes to samples in [-1, 1]; false for anything else or a file cut
    // short.
    static bool decodeWav(const unsigned char* data, std::size_t size, std::vector<float>& out,
                          int& sampleRate);
};

}  // namespace rs
