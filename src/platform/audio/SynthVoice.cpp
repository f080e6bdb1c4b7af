// The synthesiser's voice: a small formant speaker for the announcer's countdown and the
// fighters' grunts. A band-limited glottal buzz runs through a cascade of formant resonators
// whose frequencies glide between the keyframes of each word; noise through the same
// formants gives breath, band-passed noise gives the fricatives and the bursts of "t".
#include <string>

#include "platform/audio/Synth.hpp"
#include "platform/audio/SynthDsp.hpp"

namespace rs {

using namespace dsp;

namespace {

// One moment of a word: formants (Hz), buzz level, breath level, hiss level and hiss colour.
struct Key {
    float t, f1, f2, f3, voice, breath, hiss, hissHz;
};

struct Utterance {
    const char* name;
    std::vector<Key> keys;
    float pitchFrom, pitchTo;
    float length;  // the length the keyframes were written for
};

Key sample(const std::vector<Key>& keys, float t) {
    if (t <= keys.front().t) return keys.front();
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (t > b.t) continue;
        float u = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1.0f;
        auto mix = [u](float x, float y) { return x + (y - x) * u; };
        return {t,
                mix(a.f1, b.f1),
                mix(a.f2, b.f2),
                mix(a.f3, b.f3),
                mix(a.voice, b.voice),
                mix(a.breath, b.breath),
                mix(a.hiss, b.hiss),
                mix(a.hissHz, b.hissHz)};
    }
    return keys.back();
}

// The formant cascade: three moving formants and a fixed fourth for presence.
struct Tract {
    Resonator r1, r2, r3, r4;
    Tract() { r4.set(3500, 250); }
    float operator()(float x, const Key& k) {
        r1.set(k.f1, 70);
        r2.set(k.f2, 100);
        r3.set(k.f3, 150);
        return r4(r3(r2(r1(x))));
    }
};

float peakOf(const std::vector<float>& v) {
    float m = 0;
    for (float s : v) m = std::max(m, std::fabs(s));
    return m;
}

void scaleTo(std::vector<float>& v, float peak) {
    float m = peakOf(v);
    if (m > 0)
        for (auto& s : v) s *= peak / m;
}

void radiate(std::vector<float>& v) {
    float prev = 0;
    for (auto& x : v) {
        float cur = x;
        x = cur - 0.9f * prev;
        prev = cur;
    }
}

// Two early reflections: a hall's loudspeaker rather than a dry booth.
void hall(std::vector<float>& v) {
    const size_t a = samplesFor(0.037f), b = samplesFor(0.059f);
    for (size_t i = v.size(); i-- > 0;) {
        if (i >= a) v[i] += 0.22f * v[i - a];
        if (i >= b) v[i] += 0.12f * v[i - b];
    }
}

std::vector<float> speak(const Utterance& u, float length, uint32_t seed) {
    std::vector<float> buzz(samplesFor(length)), breath(buzz.size()), hiss(buzz.size());
    const float timeScale = u.length / (static_cast<float>(buzz.size()) / rate);
    Rng rng(seed);
    Tract voiced, breathy;
    Svf hissBand;
    double phase = 0;
    float jitter = 0, maxBreath = 0, maxHiss = 0;
    for (const Key& k : u.keys) {
        maxBreath = std::max(maxBreath, k.breath);
        maxHiss = std::max(maxHiss, k.hiss);
    }
    for (size_t i = 0; i < buzz.size(); ++i) {
        float tr = static_cast<float>(i) / rate;
        Key k = sample(u.keys, tr * timeScale);
        float x = tr / (static_cast<float>(buzz.size()) / rate);
        // Falling announcer pitch with a little vibrato and wander, so it is not a robot.
        jitter += (rng.bipolar() * 0.01f - jitter) * 0.002f;
        float f0 =
            (u.pitchFrom + (u.pitchTo - u.pitchFrom) * x) * (1 + 0.012f * sine(5.5 * tr) + jitter);
        phase += f0 / rate;
        float src = 0;
        for (int h = 1; h * f0 < 5000; ++h) src += sine(phase * h) / static_cast<float>(h);
        float n = rng.bipolar();
        buzz[i] = voiced(src * k.voice, k);
        breath[i] = breathy(n * k.breath, k);
        hissBand.set(k.hissHz, 2.0f);
        hiss[i] = hissBand.process(n) * k.hiss;
    }
    // Lip radiation (+6 dB per octave) brings out the upper formants, so the words are clear
    // rather than muffled; the hiss loses its harsh top.
    radiate(buzz);
    radiate(breath);
    OnePole soften;
    soften.set(8000);
    for (auto& x : hiss) x = soften(x);
    // Each path is levelled on its own; the keyframe levels then read relative to the buzz.
    scaleTo(buzz, 1.0f);
    scaleTo(breath, maxBreath);
    scaleTo(hiss, maxHiss);
    for (size_t i = 0; i < buzz.size(); ++i) buzz[i] += breath[i] + hiss[i];
    return buzz;
}

const Utterance& word(Synth::Word w) {
    // Formant targets are those of an adult male voice; times in seconds.
    static const Utterance three{"three",
                                 {{0.00f, 400, 1400, 2600, 0, 0, 0, 6500},
                                  {0.02f, 400, 1400, 2600, 0, 0, 0.2f, 6500},
                                  {0.11f, 350, 1200, 2000, 0, 0.05f, 0.2f, 6000},
                                  {0.14f, 320, 1100, 1500, 0.6f, 0.05f, 0, 6000},
                                  {0.20f, 300, 1500, 1800, 1, 0.03f, 0, 6000},
                                  {0.30f, 270, 2250, 2950, 1, 0.02f, 0, 6000},
                                  {0.48f, 270, 2300, 3000, 0.8f, 0.02f, 0, 6000},
                                  {0.62f, 270, 2300, 3000, 0, 0.05f, 0, 6000}},
                                 135,
                                 95,
                                 0.62f};
    static const Utterance two{"two",
                               {{0.000f, 300, 1700, 2600, 0, 0, 0, 4500},
                                {0.030f, 300, 1700, 2600, 0, 0, 0, 4500},
                                {0.036f, 300, 1700, 2600, 0, 0, 1, 4500},
                                {0.050f, 350, 1500, 2500, 0, 0.5f, 0.2f, 4000},
                                {0.100f, 320, 1100, 2300, 0.5f, 0.3f, 0, 4000},
                                {0.160f, 300, 870, 2240, 1, 0.05f, 0, 4000},
                                {0.400f, 290, 800, 2200, 0.85f, 0.02f, 0, 4000},
                                {0.550f, 290, 800, 2200, 0, 0.04f, 0, 4000}},
                               140,
                               100,
                               0.55f};
    static const Utterance one{"one",
                               {{0.00f, 300, 610, 2200, 0, 0, 0, 4000},
                                {0.04f, 300, 650, 2200, 0.7f, 0.02f, 0, 4000},
                                {0.12f, 450, 900, 2300, 1, 0.02f, 0, 4000},
                                {0.24f, 640, 1190, 2390, 1, 0.02f, 0, 4000},
                                {0.36f, 500, 1300, 2400, 0.8f, 0.02f, 0, 4000},
                                {0.42f, 250, 1650, 2500, 0.45f, 0.01f, 0, 4000},
                                {0.54f, 250, 1650, 2500, 0.35f, 0.01f, 0, 4000},
                                {0.60f, 250, 1650, 2500, 0, 0.02f, 0, 4000}},
                               130,
                               92,
                               0.60f};
    static const Utterance fight{"fight",
                                 {{0.000f, 730, 1090, 2440, 0, 0, 0, 5000},
                                  {0.020f, 730, 1090, 2440, 0, 0, 0.25f, 5000},
                                  {0.120f, 730, 1090, 2440, 0, 0.05f, 0.25f, 5000},
                                  {0.140f, 730, 1090, 2440, 0.9f, 0.05f, 0, 5000},
                                  {0.200f, 760, 1250, 2500, 1, 0.03f, 0, 5000},
                                  {0.340f, 500, 1700, 2500, 1, 0.02f, 0, 5000},
                                  {0.420f, 400, 1950, 2600, 0.9f, 0.02f, 0, 5000},
                                  {0.460f, 400, 1950, 2600, 0, 0, 0, 4200},
                                  {0.540f, 400, 1950, 2600, 0, 0, 0, 4200},
                                  {0.546f, 400, 1950, 2600, 0, 0, 1, 4200},
                                  {0.580f, 400, 1800, 2600, 0, 0.2f, 0.35f, 4200},
                                  {0.750f, 400, 1800, 2600, 0, 0, 0, 4200}},
                                 165,
                                 115,
                                 0.75f};
    switch (w) {
        case Synth::Word::Three:
            return three;
        case Synth::Word::Two:
            return two;
        case Synth::Word::One:
            return one;
        case Synth::Word::Fight:
            break;
    }
    return fight;
}

}  // namespace

float Synth::defaultLength(Word w) {
    return word(w).length;
}

AudioClipPtr Synth::countdown(Word w, float length) {
    const Utterance& u = word(w);
    if (!(length > 0)) length = u.length;
    auto v = speak(u, length, 7000u + static_cast<uint32_t>(w));
    hall(v);
    return finish(u.name, std::move(v), 0.9f, 0.002f, 0.02f);
}

AudioClipPtr Synth::grunt(int variant, float length) {
    int v = ((variant % gruntVariants) + gruntVariants) % gruntVariants;
    // "Uh", "hah" and "eh": breath in front, a short pushed vowel, breath out.
    struct Vowel {
        float f1, f2, f3, pitch;
    } vowels[] = {{640, 1190, 2390, 115}, {730, 1090, 2440, 105}, {530, 1840, 2480, 125}};
    const Vowel& w = vowels[v];
    Utterance u{"grunt",
                {{0.00f, w.f1, w.f2, w.f3, 0, 0.5f, 0, 3000},
                 {0.03f, w.f1, w.f2, w.f3, 1, 0.35f, 0, 3000},
                 {0.15f, w.f1 * 0.9f, w.f2 * 0.95f, w.f3, 0.8f, 0.3f, 0, 3000},
                 {0.24f, w.f1 * 0.8f, w.f2 * 0.9f, w.f3, 0, 0.25f, 0, 3000},
                 {0.30f, w.f1 * 0.8f, w.f2 * 0.9f, w.f3, 0, 0, 0, 3000}},
                w.pitch,
                w.pitch * 0.7f,
                0.30f};
    auto s = speak(u, length, 8000u + static_cast<uint32_t>(v));
    // A little grit: a strained throat rather than a clean singer.
    for (auto& x : s) x = std::tanh(1.8f * x);
    return finish("grunt" + std::to_string(v + 1), std::move(s), 0.85f, 0.003f, 0.03f);
}

}  // namespace rs
