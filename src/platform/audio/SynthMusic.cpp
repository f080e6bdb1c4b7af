// The synthesiser's longer pieces: the menu tune, the logo sting and the crowd. Loops are
// built so their end runs straight into their start: the tune writes every note into a ring
// (tails past the end land at the beginning), the crowd crossfades its overrun into its head.
#include <string>

#include "platform/audio/Synth.hpp"
#include "platform/audio/SynthDsp.hpp"

namespace rs {

using namespace dsp;

namespace {

constexpr int bars = 16;

struct Chord {
    float bass;
    float pad[3];
};

// I-vi-IV-V twice, then a IV-V-iii-vi answer that turns back home through ii-V.
const Chord chords[bars] = {
    {48, {60, 64, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}, {43, {59, 62, 67}},
    {48, {60, 64, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}, {43, {59, 62, 67}},
    {41, {60, 65, 69}}, {43, {59, 62, 67}}, {40, {59, 64, 67}}, {45, {60, 64, 69}},
    {41, {60, 65, 69}}, {43, {59, 62, 67}}, {38, {57, 62, 65}}, {43, {59, 62, 67}},
};

struct Note {
    float beat, midi, beats;
};

// The tune, bar by bar (beat within the bar, MIDI note, length in beats).
const std::vector<std::vector<Note>>& melody() {
    static const std::vector<std::vector<Note>> m = {
        {{0, 76, 1}, {1, 79, 1}, {2, 76, 0.5f}, {2.5f, 74, 0.5f}, {3, 72, 1}},
        {{0, 72, 1}, {1, 76, 1}, {2, 81, 1.5f}, {3.5f, 79, 0.5f}},
        {{0, 77, 1}, {1, 76, 0.5f}, {1.5f, 74, 0.5f}, {2, 72, 1}, {3, 69, 1}},
        {{0, 71, 1.5f}, {1.5f, 74, 0.5f}, {2, 79, 2}},
        {{0, 76, 0.5f}, {0.5f, 79, 0.5f}, {1, 84, 1}, {2, 83, 0.5f}, {2.5f, 79, 0.5f}, {3, 76, 1}},
        {{0, 81, 1}, {1, 79, 1}, {2, 76, 1}, {3, 72, 1}},
        {{0, 74, 1}, {1, 77, 1}, {2, 81, 1}, {3, 79, 1}},
        {{0, 74, 2}, {2, 71, 1}, {3, 74, 1}},
        {{0, 72, 1}, {1, 77, 1}, {2, 81, 0.5f}, {2.5f, 79, 0.5f}, {3, 77, 1}},
        {{0, 79, 1.5f}, {1.5f, 74, 0.5f}, {2, 71, 1}, {3, 74, 1}},
        {{0, 76, 1}, {1, 79, 1}, {2, 83, 1}, {3, 79, 1}},
        {{0, 81, 2}, {2, 76, 1}, {3, 72, 1}},
        {{0, 77, 0.5f}, {0.5f, 76, 0.5f}, {1, 77, 1}, {2, 81, 1}, {3, 84, 1}},
        {{0, 83, 1}, {1, 79, 1}, {2, 74, 1}, {3, 79, 1}},
        {{0, 77, 1}, {1, 74, 1}, {2, 69, 1}, {3, 72, 1}},
        {{0, 71, 2}, {2, 74, 1}, {3, 77, 1}},
    };
    return m;
}

const Wavetable<>& padWave() {
    static const Wavetable<> w = Wavetable<>::harmonics({1, 0.5f, 0.3f, 0.2f, 0.12f, 0.08f});
    return w;
}
const Wavetable<>& bassWave() {
    static const Wavetable<> w = Wavetable<>::harmonics({1, 0.35f, 0.12f});
    return w;
}

std::vector<float> padNote(float midi, float seconds) {
    const float release = 0.8f, attack = 0.5f;
    std::vector<float> v(samplesFor(seconds + release));
    const double f = midiToHz(midi);
    const auto& wave = padWave();
    Phasor upper(f * 1.0035), lower(f * 0.9965, 0.3);
    for (size_t i = 0; i < v.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // Quarter-sine swell in, quarter-cosine fade out (sine() takes cycles).
        float shape = t < attack    ? sine(0.25 * t / attack)
                      : t < seconds ? 1.0f
                                    : sine(0.25 + 0.25 * std::min(1.0f, (t - seconds) / release));
        float env = shape * shape;
        // Two slightly detuned voices make the pad breathe.
        v[i] = env * 0.5f * (wave.at(upper()) + wave.at(lower()));
    }
    return v;
}

std::vector<float> bassNote(float midi, float seconds) {
    std::vector<float> v(samplesFor(seconds + 0.05f));
    const auto& wave = bassWave();
    Phasor osc(midiToHz(midi));
    Decay fall(0.4f);
    for (size_t i = 0; i < v.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        float env = std::min(1.0f, t / 0.004f) * (0.5f + 0.5f * fall());
        if (t > seconds) env *= std::max(0.0f, 1 - (t - seconds) / 0.05f);
        v[i] = env * wave.at(osc());
    }
    return v;
}

std::vector<float> leadNote(float midi, float seconds) {
    std::vector<float> v(samplesFor(seconds + 0.6f));
    const auto& wave = sineTable();
    Phasor fundamental(midiToHz(midi)), second(2 * midiToHz(midi));
    Decay body(0.5f), octave(0.08f, 0.25f);
    for (size_t i = 0; i < v.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        float env = std::min(1.0f, t / 0.003f) * body();
        if (t > seconds) env *= std::max(0.0f, 1 - (t - seconds) / 0.6f);
        // A soft electric-piano bell: the octave fades fast, the fundamental sings on.
        v[i] = env * (wave.at(fundamental()) + octave() * wave.at(second()));
    }
    return v;
}

std::vector<float> kick() {
    std::vector<float> v(samplesFor(0.35f));
    double phase = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        phase += (48 + 62 * std::exp(-t / 0.03f)) / rate;
        v[i] = std::min(1.0f, t / 0.002f) * std::exp(-t / 0.12f) * sine(phase);
    }
    return v;
}

std::vector<float> shaker(Rng& rng) {
    std::vector<float> v(samplesFor(0.06f));
    OnePole low;
    low.set(4000);
    Decay fall(0.012f);
    for (size_t i = 0; i < v.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        float n = rng.bipolar();
        v[i] = (n - low(n)) * std::min(1.0f, t / 0.003f) * fall();
    }
    return v;
}

// A feedback echo run round the ring twice, so the echoes of the last bar sound over the
// first one just as they would if the tune had been playing already.
void ringEcho(std::vector<float>& bus, size_t delay, float feedback) {
    const size_t n = bus.size();
    if (delay == 0 || delay >= n) return;
    std::vector<float> dry = bus;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i)
            bus[i] = dry[i] + feedback * bus[i >= delay ? i - delay : i + n - delay];
}

}  // namespace

float Synth::musicLength(float bpm) {
    if (!(bpm > 20)) bpm = 92;
    return static_cast<float>(bars * 4) * 60.0f / bpm;
}

AudioClipPtr Synth::music(float bpm) {
    if (!(bpm > 20)) bpm = 92;
    const double beat = 60.0 / bpm;
    const size_t n = samplesFor(musicLength(bpm));
    auto at = [&](double beats) { return static_cast<size_t>(std::lround(beats * beat * rate)); };
    std::vector<float> mix(n), lead(n);
    Rng rng(9090);
    const auto kickHit = kick();
    for (int b = 0; b < bars; ++b) {
        const Chord& c = chords[b];
        const double bar = b * 4.0;
        for (float p : c.pad)
            addWrapped(mix, at(bar), padNote(p, static_cast<float>(4 * beat)), 0.07f);
        // Bass: root, a push on the and of two, the fifth, then the octave.
        const Note line[] = {
            {0, c.bass, 1.5f}, {1.5f, c.bass, 0.5f}, {2, c.bass + 7, 1}, {3, c.bass + 12, 0.75f}};
        for (const Note& nt : line)
            addWrapped(mix, at(bar + nt.beat),
                       bassNote(nt.midi, static_cast<float>(nt.beats * beat)), 0.26f);
        for (const Note& nt : melody()[static_cast<size_t>(b)])
            addWrapped(lead, at(bar + nt.beat),
                       leadNote(nt.midi, static_cast<float>(nt.beats * beat)), 0.2f);
        for (int e = 0; e < 8; ++e)
            addWrapped(mix, at(bar + e * 0.5), shaker(rng), e % 2 ? 0.05f : 0.03f);
        // The first four bars breathe without the kick; it comes in for the rest.
        if (b >= 4)
            for (double k : {0.0, 2.0}) addWrapped(mix, at(bar + k), kickHit, 0.3f);
    }
    ringEcho(lead, at(0.75), 0.28f);
    for (size_t i = 0; i < n; ++i) mix[i] += lead[i];
    // No fades: the loop must run on without a dip.
    return finish("music", std::move(mix), 0.8f, 0, 0);
}

AudioClipPtr Synth::logo(float length) {
    std::vector<float> out(samplesFor(length));
    const float dur = static_cast<float>(out.size()) / rate;
    // A low boom under everything.
    double boom = 0;
    Decay boomPitch(0.2f), boomLevel(0.6f, 0.8f);
    for (size_t i = 0; i < out.size(); ++i) {
        boom += (40 + 20 * boomPitch()) / rate;
        out[i] = boomLevel() * sine(boom);
    }
    // A rising plucked arpeggio.
    const float arp[] = {60, 64, 67, 72, 76};
    for (size_t k = 0; k < std::size(arp); ++k) {
        const double f = midiToHz(arp[k]);
        Decay fall(0.4f, 0.35f);
        for (size_t i = samplesFor(0.09f * static_cast<float>(k)), j = 0; i < out.size();
             ++i, ++j) {
            float t = static_cast<float>(j) / rate;
            double ph = f * t;
            out[i] += std::min(1.0f, t / 0.003f) * fall() *
                      (sine(ph) + 0.3f * sine(2 * ph) + 0.15f * sine(3 * ph));
        }
    }
    // The chord swells in behind the arpeggio and dies away to the end.
    const float chord[] = {60, 64, 67, 72, 76, 79};
    const size_t swellStart = samplesFor(0.3f);
    for (float m : chord) {
        const double f = midiToHz(m);
        Decay fall(1.2f, 0.12f);
        for (size_t i = swellStart, j = 0; i < out.size(); ++i, ++j) {
            float t = static_cast<float>(j) / rate;
            out[i] += std::min(1.0f, t / 0.4f) * fall() * padWave()(f * (t + 0.3));
        }
    }
    // Shimmer: a small FM bell on top.
    const double fc = midiToHz(96);
    Decay index(0.5f, 2.0f), level(0.9f, 0.15f);
    for (size_t i = samplesFor(0.36f), j = 0; i < out.size(); ++i, ++j) {
        double t = static_cast<double>(j) / rate;
        out[i] += level() * sine(fc * t + index() * sine(fc * 3.5 * t) / (2 * pi));
    }
    return finish("logo", std::move(out), 0.9f, 0.001f, std::min(0.5f, dur / 3));
}

namespace {

// A hall of talkers: buzzing voices through two formants, syllable by syllable, over a bed
// of room noise. Excitement raises pitch, level and adds clapping.
std::vector<float> crowdLoop(float length, uint32_t seed, float excitement) {
    const size_t n = samplesFor(length);
    const size_t overlap = std::min(n / 2, samplesFor(0.5f));
    std::vector<float> out(n + overlap);
    Rng rng(seed);
    constexpr float vowels[][2] = {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840},
                                   {640, 1190}, {300, 870},  {660, 1720}, {490, 1350}};
    // The talkers are heard through the hall (low-passed below 3 kHz), so they are rendered
    // at half the rate and interpolated up: half the cost, nothing audible lost.
    const double half = rate / 2.0;
    std::vector<float> voices(out.size() / 2 + 2);
    const int talkers = 16;
    for (int k = 0; k < talkers; ++k) {
        float f0 = rng.range(95, 230) * (1 + 0.35f * excitement);
        float level = rng.range(0.3f, 1.0f);
        float syl = rng.range(0.12f, 0.3f);
        Resonator r1, r2;
        OnePole tone;
        tone.set(1500, half);
        double phase = rng.uniform();
        size_t sylStart = 0, sylLen = 0;
        float sylGain = 0;
        for (size_t i = 0; i < voices.size(); ++i) {
            if (i >= sylStart + sylLen) {
                sylStart = i;
                sylLen = samplesFor(syl * rng.range(0.6f, 1.4f)) / 2 + 1;
                // Pauses between phrases keep the murmur from droning.
                sylGain = rng.uniform() < 0.25f ? 0 : level * rng.range(0.5f, 1.0f);
                const float* v = vowels[rng.next() % std::size(vowels)];
                r1.set(v[0], 120, half);
                r2.set(v[1], 160, half);
            }
            float x = static_cast<float>(i - sylStart) / static_cast<float>(sylLen);
            float env = sine(0.5 * x);
            phase += f0 * (1 + 0.05f * env) / half;
            float saw = static_cast<float>(2 * (phase - std::floor(phase)) - 1);
            voices[i] += sylGain * env * env * r2(r1(tone(saw)));
        }
    }
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = i % 2 ? 0.5f * (voices[i / 2] + voices[i / 2 + 1]) : voices[i / 2];
    OnePole room, distance;
    room.set(500);
    distance.set(2800);
    float clap = 0;
    for (auto& s : out) {
        float nz = rng.bipolar();
        if (excitement > 0 && rng.uniform() < 0.0015f * excitement) clap = 1;
        clap *= 0.993f;
        s = distance(s * 0.25f + room(nz) * (0.8f + excitement) + clap * nz * 0.3f);
    }
    loopCrossfade(out, n);
    return out;
}

}  // namespace

// The crowds are the costliest clips and loop under every fight: rendered when first heard.
AudioClipPtr Synth::crowd(float length) {
    return std::make_shared<const AudioClip>("crowd", samplesFor(length), rate, [length] {
        return finished(crowdLoop(length, 1313, 0), 0.6f, 0, 0);
    });
}

AudioClipPtr Synth::cheer(float length) {
    return std::make_shared<const AudioClip>("cheer", samplesFor(length), rate, [length] {
        return finished(crowdLoop(length, 2626, 1), 0.8f, 0, 0);
    });
}

}  // namespace rs
