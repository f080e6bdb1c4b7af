/*
 * Turns WAV bytes linked into the program into finished countdown clips. countdown() picks the
 * bytes for a word, decodes them to floats, resamples to the synthesiser's rate, trims the
 * lead-in, adds the room and hands the result to dsp::finish. Resampling must come first, because
 * the later steps count their times in samples at 44.1 kHz.
 */
#include "platform/audio/SpokenWord.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/audio/SynthDsp.hpp"
#include "platform/core/Log.hpp"

namespace rs::embedded {
// The arrays are declared without a bound, so each needs its length as a separate constant.
extern const unsigned char spoken_three[], spoken_two[], spoken_one[], spoken_fight[];
extern const std::size_t spoken_three_size, spoken_two_size, spoken_one_size, spoken_fight_size;
}  // namespace rs::embedded

namespace rs {
namespace {

// Assembled byte by byte, so it works at unaligned addresses and on any host byte order.
uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Linear resampling is plenty for speech going up from the synthesiser's 22 kHz.
std::vector<float> resample(const std::vector<float>& in, int from, int to) {
    if (from == to || in.empty()) return in;
    // The duration is kept: 1000 samples at 22050 Hz become 2000 at 44100 Hz, with a step of 0.5.
    // The caller must pass a positive from, which decodeWav guarantees on success.
    size_t n = static_cast<size_t>(std::llround(double(in.size()) * to / from));
    std::vector<float> out(n);
    double step = double(from) / to;
    for (size_t i = 0; i < n; ++i) {
        double x = double(i) * step;
        // Both indices are clamped because the last positions fall past the final sample. In the
        // example above, output 1999 reads position 999.5, so a and b are both 999 and the last
        // sample is held.
        size_t a = std::min(static_cast<size_t>(x), in.size() - 1);
        size_t b = std::min(a + 1, in.size() - 1);
        float t = static_cast<float>(x - double(a));
        out[i] = in[a] + (in[b] - in[a]) * t;
    }
    return out;
}

// Drops the synthesiser's lead-in so the word starts on its beat; keeps a few ms of air.
void trimLead(std::vector<float>& v) {
    auto first = std::find_if(v.begin(), v.end(), [](float s) { return std::fabs(s) > 0.02f; });
    size_t keep = dsp::samplesFor(0.01f);
    // With the first loud sample at 3000 and keep at 441, the first 2559 samples go. If nothing
    // passes the threshold, at is the full length and only the last 441 samples remain.
    size_t at = static_cast<size_t>(first - v.begin());
    if (at > keep) v.erase(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at - keep));
}

// A loudspeaker in a hall: two early reflections and a short, dark tail from three combs.
void room(std::vector<float>& v) {
    const float tail = 0.35f;
    // Lengthened before wet is sized, so the echoes have somewhere to ring out after the word
    // ends.
    v.resize(v.size() + dsp::samplesFor(tail), 0.0f);
    const size_t a = dsp::samplesFor(0.031f), b = dsp::samplesFor(0.053f);
    std::vector<float> wet(v.size(), 0.0f);
    for (size_t i = 0; i < v.size(); ++i) {
        if (i >= a) wet[i] += 0.20f * v[i - a];
        if (i >= b) wet[i] += 0.12f * v[i - b];
    }
    for (float delay : {0.0297f, 0.0371f, 0.0411f}) {
        size_t d = dsp::samplesFor(delay);
        std::vector<float> comb(v.size(), 0.0f);
        float low = 0;
        // Each comb feeds its own output back after d samples, scaled by 0.55; a gain below 1 is
        // what makes the tail die away. It reads the dry v, which stays unchanged until the final
        // loop.
        for (size_t i = d; i < v.size(); ++i) {
            low += (comb[i - d] - low) * 0.4f;  // damping: the walls swallow the highs
            comb[i] = v[i - d] + 0.55f * low;
        }
        for (size_t i = 0; i < v.size(); ++i) wet[i] += 0.06f * comb[i];
    }
    for (size_t i = 0; i < v.size(); ++i) v[i] += wet[i];
}

}  // namespace

// Walks the RIFF chunks until the first data chunk, skipping unknown ones; the format chunk must
// come before it. Whenever this returns false, out is empty, though sampleRate may already have
// been set.
bool SpokenWord::decodeWav(const unsigned char* data, std::size_t size, std::vector<float>& out,
                           int& sampleRate) {
    out.clear();
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
        std::memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= size;) {
        uint32_t len = le32(data + at + 4);
        const unsigned char* body = data + at + 8;
        // The loop condition ensures at + 8 <= size, so this subtraction cannot wrap below zero.
        if (len > size - at - 8) return false;  // cut short
        if (std::memcmp(data + at, "fmt ", 4) == 0) {
            if (len < 16 || le16(body) != 1 || le16(body + 2) != 1 || le16(body + 14) != 16)
                return false;
            sampleRate = static_cast<int>(le32(body + 4));
            haveFormat = sampleRate > 0;
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            if (!haveFormat) return false;
            out.resize(len / 2);
            // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
            for (size_t i = 0; i < out.size(); ++i)
                out[i] = static_cast<float>(static_cast<int16_t>(le16(body + 2 * i))) / 32768.0f;
            return !out.empty();
        }
        // Chunks are padded to an even length: one of 5 bytes advances by 8 + 5 + 1 = 14.
        at += 8 + len + (len & 1);
    }
    return false;
}

AudioClipPtr SpokenWord::countdown(Synth::Word word) {
    struct Carried {
        const char* name;
        const unsigned char* data;
        std::size_t size;
    };
    // Indexed by the enum's value, so the rows must stay in the order of Synth::Word.
    const Carried table[] = {{"three", embedded::spoken_three, embedded::spoken_three_size},
                             {"two", embedded::spoken_two, embedded::spoken_two_size},
                             {"one", embedded::spoken_one, embedded::spoken_one_size},
                             {"fight", embedded::spoken_fight, embedded::spoken_fight_size}};
    const Carried& c = table[static_cast<int>(word)];
    std::vector<float> v;
    int rate = 0;
    if (!decodeWav(c.data, c.size, v, rate)) {
        Log::error(std::string("SpokenWord: the carried \"") + c.name + "\" does not decode");
        return nullptr;
    }
    v = resample(v, rate, Synth::sampleRate);
    // Trimming goes before the room, so the threshold is tested on the dry voice alone.
    trimLead(v);
    room(v);
    return dsp::finish(c.name, std::move(v), 0.9f, 0.002f, 0.03f);
}

}  // namespace rs
