#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"

// Small signal-processing pieces the synthesiser builds its clips from. Everything is
// deterministic: noise comes from a seeded generator, never from the engine's random.
namespace rs::dsp {

constexpr double pi = 3.14159265358979323846;
constexpr int rate = 44100;

inline size_t samplesFor(float seconds) {
    float s = std::isfinite(seconds) ? std::clamp(seconds, 0.001f, 600.0f) : 0.001f;
    return static_cast<size_t>(std::lround(static_cast<double>(s) * rate));
}

inline float midiToHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// Xorshift noise: fast, repeatable, good enough for ears.
struct Rng {
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Uniform in [0, 1).
    float uniform() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1).
    float bipolar() { return uniform() * 2.0f - 1.0f; }
    float range(float a, float b) { return a + (b - a) * uniform(); }
};

// A single-cycle wave read with linear interpolation; phase in cycles.
template <size_t N = 2048>
struct Wavetable {
    std::array<float, N + 1> t{};
    // Sum of harmonics k = 1.. with the given amplitudes, normalised to a peak of 1.
    static Wavetable harmonics(std::initializer_list<float> amps) {
        Wavetable w;
        float peak = 0;
        for (size_t i = 0; i <= N; ++i) {
            double x = static_cast<double>(i) / N;
            double v = 0;
            int k = 1;
            for (float a : amps) v += a * std::sin(2 * pi * k++ * x);
            w.t[i] = static_cast<float>(v);
            peak = std::max(peak, std::fabs(w.t[i]));
        }
        if (peak > 0)
            for (auto& v : w.t) v /= peak;
        return w;
    }
    // Phase as a 32-bit fraction of a cycle: the fast path for oscillators.
    float at(uint32_t phase) const {
        constexpr int bits = 32 - std::countr_zero(N);
        auto i = static_cast<size_t>(phase >> bits);
        float f = static_cast<float>(phase & ((1u << bits) - 1)) * (1.0f / (1u << bits));
        return t[i] + (t[i + 1] - t[i]) * f;
    }
    float operator()(double phase) const {
        double p = (phase - std::floor(phase)) * N;
        auto i = static_cast<size_t>(p);
        float f = static_cast<float>(p - static_cast<double>(i));
        return t[i] + (t[i + 1] - t[i]) * f;
    }
};

// A phase accumulator in 32-bit fixed point: wraps for free, never loses precision.
struct Phasor {
    uint32_t phase = 0, step = 0;
    explicit Phasor(double freq, double startCycles = 0, double sampleRate = rate)
        : phase(static_cast<uint32_t>((startCycles - std::floor(startCycles)) * 4294967296.0)),
          step(static_cast<uint32_t>(freq / sampleRate * 4294967296.0)) {}
    uint32_t operator()() {
        uint32_t p = phase;
        phase += step;
        return p;
    }
};

inline const Wavetable<>& sineTable() {
    static const Wavetable<> w = Wavetable<>::harmonics({1.0f});
    return w;
}
inline float sine(double phase) {
    return sineTable()(phase);
}

// Two-pole resonator (formant filter) with unit gain at DC; cheap to retune every sample.
struct Resonator {
    float a = 1, b = 0, c = 0, y1 = 0, y2 = 0;
    void set(float freq, float bandwidth, double sampleRate = rate) {
        double r = std::exp(-pi * bandwidth / sampleRate);
        c = static_cast<float>(-r * r);
        b = static_cast<float>(2 * r * std::cos(2 * pi * freq / sampleRate));
        a = 1 - b - c;
    }
    float operator()(float x) {
        float y = a * x + b * y1 + c * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// State-variable filter (trapezoidal form): stable while its frequency moves.
struct Svf {
    float ic1 = 0, ic2 = 0;
    float g = 0, k = 1;
    void set(float freq, float q) {
        g = static_cast<float>(std::tan(pi * std::clamp(freq, 10.0f, rate * 0.45f) / rate));
        k = 1.0f / std::max(q, 0.1f);
    }
    // Returns the band-pass output; low receives the low-pass one.
    float process(float x, float* low = nullptr) {
        float a1 = 1 / (1 + g * (g + k));
        float v3 = x - ic2;
        float v1 = a1 * ic1 + g * a1 * v3;
        float v2 = ic2 + g * v1;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        if (low) *low = v2;
        return v1;
    }
};

// An exponential fall read sample by sample: value at t = exp(-t / tau), without exp().
struct Decay {
    float value = 1, factor = 1;
    explicit Decay(float tau, float start = 1)
        : value(start),
          factor(static_cast<float>(std::exp(-1.0 / (std::max(tau, 1e-5f) * rate)))) {}
    float operator()() {
        float v = value;
        value *= factor;
        return v;
    }
};

struct OnePole {
    float y = 0, coef = 0;
    void set(float cutoff, double sampleRate = rate) {
        coef = static_cast<float>(std::exp(-2 * pi * cutoff / sampleRate));
    }
    float operator()(float x) { return y = x + coef * (y - x); }
};

// Short linear fades so no clip starts or stops with a click.
inline void fadeEdges(std::vector<float>& v, float inSeconds, float outSeconds) {
    size_t n = v.size();
    size_t fi = std::min(n, static_cast<size_t>(inSeconds * rate));
    size_t fo = std::min(n, static_cast<size_t>(outSeconds * rate));
    for (size_t i = 0; i < fi; ++i) v[i] *= static_cast<float>(i) / static_cast<float>(fi);
    for (size_t i = 0; i < fo; ++i) v[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fo);
}

inline void normalise(std::vector<float>& v, float peak) {
    float m = 0;
    for (float s : v) m = std::max(m, std::fabs(s));
    if (m > 0)
        for (auto& s : v) s *= peak / m;
}

// Turns n + f rendered samples into a seamless loop of n: the tail beyond n is crossfaded
// (equal power) into the head, so sample n-1 is followed by what really came after it.
inline void loopCrossfade(std::vector<float>& v, size_t n) {
    size_t f = v.size() > n ? v.size() - n : 0;
    for (size_t i = 0; i < f; ++i) {
        double w = (static_cast<double>(i) + 0.5) / static_cast<double>(f);
        v[i] = static_cast<float>(v[i] * std::sin(w * pi / 2) + v[n + i] * std::cos(w * pi / 2));
    }
    v.resize(n);
}

// Adds src into a ring of dst starting at offset, wrapping at the end (for loops whose
// note tails run past the loop point).
inline void addWrapped(std::vector<float>& dst, size_t offset, const std::vector<float>& src,
                       float gain) {
    size_t n = dst.size();
    if (n == 0) return;
    size_t j = offset % n;
    for (float s : src) {
        dst[j] += s * gain;
        if (++j == n) j = 0;
    }
}

// Normalises to peak, fades the edges and wraps the samples in a shared clip.
inline std::vector<float> finished(std::vector<float> v, float peak, float fadeIn = 0.002f,
                                   float fadeOut = 0.01f) {
    normalise(v, peak);
    fadeEdges(v, fadeIn, fadeOut);
    for (auto& s : v) s = std::clamp(s, -1.0f, 1.0f);
    return v;
}

// A clip of length seconds whose samples are made when first read (AudioClip): a headless
// run never reads the fight's clips, whose synthesis was a fiftieth of its CPU. render
// returns what finished() gives.
inline AudioClipPtr later(std::string name, float length,
                          std::function<std::vector<float>()> render) {
    return std::make_shared<const AudioClip>(std::move(name), samplesFor(length), rate,
                                             std::move(render));
}

inline AudioClipPtr finish(std::string name, std::vector<float> v, float peak,
                           float fadeIn = 0.002f, float fadeOut = 0.01f) {
    return std::make_shared<const AudioClip>(std::move(name),
                                             finished(std::move(v), peak, fadeIn, fadeOut), rate);
}

}  // namespace rs::dsp
