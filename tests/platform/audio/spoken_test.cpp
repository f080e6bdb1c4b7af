// The countdown words carried in the binary: the WAV reader's rules, and a speech recogniser
// held to a small grammar hearing each word as it is meant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/SoundBank.hpp"
#include "platform/audio/SpokenWord.hpp"
#include "support/EngineFixture.hpp"

namespace rs {
namespace {

// Builds a WAV file in memory. The format, channel and bit fields are written as given, but the
// samples are 16-bit whatever they say, so a refused case differs from a good one in its header.
// The RIFF size counts what follows it: 4 for WAVE, 24 for the fmt chunk and 8 for the data header
// make 36, plus the samples. Three samples give 42, in a file of 50 bytes.
std::vector<unsigned char> wav(uint16_t format, uint16_t channels, uint16_t bits,
                               std::vector<int16_t> samples, bool extraChunk = false) {
    std::vector<unsigned char> b;
    // Low byte first, as WAV wants: 22050 is 0x5622 and goes out as 22 56 00 00.
    auto put = [&b](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto tag = [&b](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(t[i]));
    };
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF"), put(36 + bytes + (extraChunk ? 10 : 0), 4), tag("WAVE");
    tag("fmt "), put(16, 4), put(format, 2), put(channels, 2), put(22050, 4);
    put(22050 * 2, 4), put(2, 2), put(bits, 2);
    // The chunk states a length of 1 but takes up 2 bytes after its header, hence 10 in the RIFF
    // size. A reader that skips only the stated length lands one byte before "data". The commas
    // keep every step under the if.
    if (extraChunk) tag("LIST"), put(1, 4), b.push_back('x'), b.push_back(0);  // odd: padded
    tag("data"), put(bytes, 4);
    for (int16_t s : samples) put(static_cast<uint16_t>(s), 2);
    return b;
}

// Samples are scaled by 32768, so 16384 reads as 0.5 and -32768 as exactly -1. In the cut case the
// header promises 8 bytes of data and 5 are left: the reader must refuse the file, not return the
// two samples that are still whole.
TEST(SpokenWord, DecodesMonoPcmAndRefusesTheRest) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        size_t cut;  // bytes dropped from the end
        bool ok;
    } cases[] = {
        {"mono 16-bit", wav(1, 1, 16, {0, 16384, -32768}), 0, true},
        {"with a padded chunk before the data", wav(1, 1, 16, {0, 16384, -32768}, true), 0, true},
        {"stereo", wav(1, 2, 16, {0, 1, 2, 3}), 0, false},
        {"8-bit", wav(1, 1, 8, {0, 1}), 0, false},
        {"float", wav(3, 1, 16, {0, 1}), 0, false},
        {"data cut short", wav(1, 1, 16, {0, 1, 2, 3}), 3, false},
        {"no RIFF at all", std::vector<unsigned char>(40, 'x'), 0, false},
    };
    for (auto& c : cases) {
        std::vector<float> out;
        int rate = 0;
        // Only the length passed is shortened; the buffer itself stays whole.
        bool ok = SpokenWord::decodeWav(c.bytes.data(), c.bytes.size() - c.cut, out, rate);
        EXPECT_EQ(ok, c.ok) << c.what;
        if (c.ok) {
            ASSERT_EQ(out.size(), 3u) << c.what;
            EXPECT_EQ(rate, 22050);
            EXPECT_FLOAT_EQ(out[1], 0.5f);
            EXPECT_FLOAT_EQ(out[2], -1.0f);
        }
    }
}

TEST(SpokenWord, BankCarriesTheVoiceAtTheGameRate) {
    for (auto w : {Synth::Word::Three, Synth::Word::Two, Synth::Word::One, Synth::Word::Fight}) {
        auto clip = SpokenWord::countdown(w);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate(), Synth::sampleRate);
        EXPECT_GT(clip->length(), 0.3f);
        EXPECT_LT(clip->length(), 1.6f);  // a countdown beat is one second
        float peak = 0;
        for (float s : clip->samples()) peak = std::max(peak, std::fabs(s));
        EXPECT_NEAR(peak, 0.9f, 1e-3f);
    }
}

// 16 kHz 16-bit mono, what the recogniser's model was trained on.
void write16k(const std::string& path, const AudioClip& clip) {
    std::vector<int16_t> out;
    // Source samples per output sample, not a whole number as a rule. At 44100 it is 2.75625, so
    // the first output averages samples 0 and 1 and the second averages 2, 3 and 4.
    double step = double(clip.sampleRate()) / 16000.0;
    const auto& s = clip.samples();
    for (double x = 0; x < double(s.size()); x += step) {
        // Average the span a 16 kHz sample covers: a crude but sufficient low-pass.
        size_t a = static_cast<size_t>(x), b = std::min(s.size(), static_cast<size_t>(x + step));
        float sum = 0;
        // For a clip slower than 16 kHz the span can be empty; a + 1 then still takes one sample,
        // and the divisor below is kept at 1 or more.
        for (size_t i = a; i < std::max(b, a + 1) && i < s.size(); ++i) sum += s[i];
        float v = sum / static_cast<float>(std::max<size_t>(1, b - a));
        // Clamped before scaling, so the cast to 16 bits can't overflow.
        out.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)));
    }
    std::ofstream f(path, std::ios::binary);
    auto put = [&f](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) f.put(static_cast<char>(v >> (8 * i)));
    };
    uint32_t bytes = static_cast<uint32_t>(out.size() * 2);
    // The comma operator runs these from left to right, which keeps the header fields in order.
    // 32000 is the bytes per second: 16000 samples of 2 bytes.
    f << "RIFF", put(36 + bytes, 4), f << "WAVEfmt ", put(16, 4), put(1, 2), put(1, 2);
    put(16000, 4), put(32000, 4), put(2, 2), put(16, 2), f << "data", put(bytes, 4);
    for (int16_t v : out) put(static_cast<uint16_t>(v), 2);
}

// Returns what the command prints on standard output. The exit status is dropped and a pipe that
// can't be opened gives an empty string, so a failed recogniser shows up as a word that doesn't
// match.
std::string run(const std::string& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    return out;
}

TEST(SpokenWord, RecogniserHearsEachCountdownWord) {
    const std::string model = "/usr/share/pocketsphinx/model/en-us";
    // A missing recogniser fails the test instead of skipping it.
    ASSERT_EQ(std::system("command -v pocketsphinx_continuous >/dev/null"), 0)
        << "pocketsphinx is missing: scripts/setup installs it";
    test::TempFolder dir;
    // Digits and fight words: near neighbours for every word the countdown says.
    {
        // The block closes the stream, so the whole grammar is on disk before the recogniser reads
        // it.
        std::ofstream g(dir.file("count.jsgf"));
        g << "#JSGF V1.0;\ngrammar count;\npublic <word> = zero | one | two | three | four | "
             "five | six | seven | eight | nine | ten | fight | box | round | ready | go | "
             "bell | stop;\n";
    }
    auto& bank = SoundBank::shared();
    for (const char* word : {"three", "two", "one", "fight"}) {
        std::string path = dir.file(std::string(word) + ".wav");
        write16k(path, *bank.get(word));
        // The log and standard error are thrown away, leaving only the recognised words in the
        // output.
        std::string heard = run("pocketsphinx_continuous -infile '" + path + "' -jsgf '" +
                                dir.file("count.jsgf") + "' -hmm " + model + "/en-us -dict " +
                                model + "/cmudict-en-us.dict -logfn /dev/null 2>/dev/null");
        // All newlines go, not just the last, so two words heard in one clip run together, as in
        // "onetwo", and fail the comparison.
        heard.erase(std::remove(heard.begin(), heard.end(), '\n'), heard.end());
        EXPECT_EQ(heard, word);
    }
}

}  // namespace
}  // namespace rs
