/*
 * Renders the game's short effects from decaying sines, filtered noise and saturation. Each method
 * sizes its buffer with samplesFor, which gives at least 1 ms, so no buffer is empty. The bell,
 * click and panel are rendered at once and passed to finish; the others give later a render
 * function that ends in finished. Noise comes from generators with fixed seeds, so the order and
 * number of draws are part of the sound: an extra draw changes everything after it.
 */
#include "platform/audio/Synth.hpp"

#include <string>

#include "platform/audio/SynthDsp.hpp"

namespace rs {

using namespace dsp;

namespace {

// The second modulo handles negatives, whose remainder is negative in C++: with count 4, -1
// becomes 3 and 5 becomes 1.
int wrapVariant(int v, int count) {
    return ((v % count) + count) % count;
}

// Counts from 1, to match the names SoundBank registers.
std::string variantName(const char* base, int v) {
    return base + std::to_string(v + 1);
}

// A pitched body that drops from f0 to f1, the core of every thump.
struct Thump {
    // Frequencies are in Hz and the two time constants in seconds. drive must not be zero, since
    // the output is divided by tanh(drive).
    float f0, f1, pitchTau, ampTau, drive;
    double phase = 0;
    float operator()(float t) {
        float f = f1 + (f0 - f1) * std::exp(-t / pitchTau);
        // The phase is summed sample by sample because the pitch moves; sine(f * t) would give the
        // wrong pitch. So call this once per sample, in order.
        phase += f / rate;
        float body = sine(phase) * std::exp(-t / ampTau);
        // Dividing by tanh(drive) keeps a full-scale peak at 1 while lifting quieter parts: at
        // drive 1.8, 0.5 becomes about 0.76.
        return std::tanh(drive * body) / std::tanh(drive);
    }
};

}  // namespace

AudioClipPtr Synth::punch(int variant, float length) {
    int v = wrapVariant(variant, punchVariants);
    // The lambda captures by value because it can run after this call has returned.
    return later(variantName("punch", v), length, [v, length] {
        Rng rng(1000u + static_cast<uint32_t>(v) * 7919u);
        std::vector<float> out(samplesFor(length));
        float dur = static_cast<float>(out.size()) / rate;
        // The braces evaluate their draws from left to right, which keeps them repeatable. The
        // amplitude time constant is capped at a quarter of the clip, so the body has fallen to
        // about e^-4, or 2%, by the end; at 0.25 s the cap is 0.0625 s.
        Thump body{rng.range(140, 190), rng.range(45, 60), rng.range(0.025f, 0.045f),
                   std::min(rng.range(0.05f, 0.08f), dur / 4), 1.8f};
        OnePole slapTone;
        slapTone.set(rng.range(2500, 4000));
        Svf mid;
        mid.set(rng.range(350, 500), 1.5f);
        for (size_t i = 0; i < out.size(); ++i) {
            float t = static_cast<float>(i) / rate;
            // One noise sample feeds both filters: the slap is gone within a few tens of
            // milliseconds, while the thud lasts about five times longer.
            float n = rng.bipolar();
            float slap = slapTone(n) * std::exp(-t / 0.006f) * 0.7f;
            float thud = mid.process(n) * std::exp(-t / 0.03f) * 0.6f;
            out[i] = body(t) + slap + thud;
        }
        // The fade-in is only 0.5 ms, about 22 samples, so the attack stays sharp.
        return finished(std::move(out), 0.9f, 0.0005f, 0.02f);
    });
}

AudioClipPtr Synth::whoosh(int variant, float length) {
    int v = wrapVariant(variant, whooshVariants);
    return later(variantName("whoosh", v), length, [v, length] {
        Rng rng(2000u + static_cast<uint32_t>(v) * 104729u);
        std::vector<float> out(samplesFor(length));
        float peakAt = rng.range(0.35f, 0.55f);
        float lo = rng.range(300, 500), hi = rng.range(1800, 3200), q = rng.range(1.2f, 2.2f);
        Svf a, b;
        for (size_t i = 0; i < out.size(); ++i) {
            float x = static_cast<float>(i) / static_cast<float>(out.size());
            // Reaches 1 at peakAt and falls to nearly 0 at the end. x stays below 1, so no pow
            // here or in the sweep gets a negative base.
            float env =
                x < peakAt ? std::pow(x / peakAt, 2.0f) : std::pow((1 - x) / (1 - peakAt), 1.5f);
            // The band rises and falls as the fist passes, like a small Doppler sweep.
            float centre = lo + (hi - lo) * std::pow(std::sin(static_cast<float>(pi) * x), 1.5f);
            // Retuned every sample; set() leaves the filter's state alone, so the sweep is
            // continuous. With lo 400 and hi 2400, the centre goes from 400 Hz up to 2400 Hz
            // halfway through and back.
            a.set(centre, q);
            b.set(centre * 1.6f, q * 1.3f);
            float n = rng.bipolar();
            out[i] = env * (a.process(n) + 0.4f * b.process(n));
        }
        return finished(std::move(out), 0.8f, 0.002f, 0.02f);
    });
}

AudioClipPtr Synth::impact(int variant, float length) {
    int v = wrapVariant(variant, impactVariants);
    return later(variantName("impact", v), length, [v, length] {
        Rng rng(3000u + static_cast<uint32_t>(v) * 15485863u);
        std::vector<float> out(samplesFor(length));
        float dur = static_cast<float>(out.size()) / rate;
        Thump body{rng.range(110, 135), rng.range(45, 55), 0.04f,
                   std::min(rng.range(0.07f, 0.1f), dur / 4), 2.5f};
        Svf crack;
        crack.set(rng.range(1500, 2600), 1.2f);
        OnePole grit;
        grit.set(800);
        float crackTau = rng.range(0.008f, 0.016f);
        for (size_t i = 0; i < out.size(); ++i) {
            float t = static_cast<float>(i) / rate;
            float n = rng.bipolar();
            float s = body(t) + crack.process(n) * std::exp(-t / crackTau) * 2.2f +
                      grit(n) * std::exp(-t / 0.05f) * 0.9f;
            // Saturates the whole mix, so thump and crack squash each other where they overlap;
            // the level is set afterwards by finished.
            out[i] = std::tanh(1.5f * s);
        }
        return finished(std::move(out), 0.9f, 0.0003f, 0.02f);
    });
}

AudioClipPtr Synth::bell(float length, int strikes) {
    std::vector<float> out(samplesFor(length));
    // Bright inharmonic partials of a small brass gong; higher ones die sooner.
    constexpr float f0 = 880;
    // The three tables are read with one index and must keep the same length. The partials run
    // from about 493 Hz (880 * 0.56) to 4488 Hz.
    constexpr float ratio[] = {0.56f, 1.0f, 1.51f, 2.0f, 2.74f, 3.76f, 5.1f};
    constexpr float amp[] = {0.3f, 1.0f, 0.6f, 0.45f, 0.35f, 0.2f, 0.12f};
    constexpr float decay[] = {1.6f, 1.4f, 0.9f, 0.8f, 0.55f, 0.35f, 0.25f};
    Rng rng(4242);
    strikes = std::clamp(strikes, 1, 12);
    const size_t spacing = samplesFor(0.28f);
    for (int s = 0; s < strikes; ++s) {
        // Strikes start 0.28 s apart, at 0, 0.28 and 0.56 s by default, and ring over each other.
        // One that would start past the end adds nothing, because its loops never run.
        const size_t start = static_cast<size_t>(s) * spacing;
        const float gain = s % 2 ? 0.85f : 1.0f;
        for (size_t p = 0; p < std::size(ratio); ++p) {
            // A Decay moves on one step per call, so each strike and partial needs a fresh one.
            Decay fall(decay[p], gain * amp[p]);
            const double f = f0 * ratio[p];
            for (size_t i = start; i < out.size(); ++i)
                out[i] += fall() * sine(f * static_cast<double>(i - start) / rate);
        }
        // The hammer's tick.
        Decay tick(0.002f, gain * 0.5f);
        for (size_t i = start; i < std::min(out.size(), start + samplesFor(0.02f)); ++i)
            out[i] += tick() * rng.bipolar();
    }
    return finish("bell", std::move(out), 0.9f, 0.0005f, std::min(0.3f, length / 4));
}

AudioClipPtr Synth::click(float length) {
    std::vector<float> out(samplesFor(length));
    Rng rng(5151);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // Constant pitches, so the phase can be taken straight from t. The noise dies first and
        // the lower sine last.
        out[i] = sine(2200.0 * t) * std::exp(-t / 0.004f) +
                 0.5f * sine(1100.0 * t) * std::exp(-t / 0.008f) +
                 0.6f * rng.bipolar() * std::exp(-t / 0.0015f);
    }
    return finish("click", std::move(out), 0.7f, 0.0002f, 0.01f);
}

AudioClipPtr Synth::panel(float length) {
    std::vector<float> out(samplesFor(length));
    Rng rng(6161);
    Svf air;
    air.set(3000, 1.0f);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // Slides from 500 to 1000 Hz over the first 40 ms, passing 750 Hz at 20 ms, then holds.
        float f = 500 + 500 * std::min(1.0f, t / 0.04f);
        phase += f / rate;
        out[i] = sine(phase) * std::exp(-t / 0.05f) +
                 0.3f * air.process(rng.bipolar()) * std::exp(-t / 0.03f);
    }
    return finish("panel", std::move(out), 0.6f, 0.002f, 0.02f);
}

AudioClipPtr Synth::energyLow(float length) {
    return later("energyLow", length, [length] {
        std::vector<float> out(samplesFor(length));
        // Only odd harmonics, which gives the hollow, reedy tone. Static, so the table is computed
        // once and shared by later renders.
        static const Wavetable<> reedy = Wavetable<>::harmonics({1, 0, 0.33f, 0, 0.2f, 0, 0.14f});
        const float dur = static_cast<float>(out.size()) / rate;
        // Two falling notes, each bending flat: a tired "uh-oh".
        struct Note {
            // Pitches in Hz, times in seconds. At the default 0.7 s the notes cover 0 to 0.315 s
            // and 0.35 to 0.7 s, leaving a short gap.
            float from, to, start, end;
        } notes[] = {{587, 554, 0, 0.45f * dur}, {440, 392, 0.5f * dur, dur}};
        OnePole soften;
        soften.set(2500);
        for (const auto& n : notes) {
            double phase = 0;
            // samplesFor never returns less than 1 ms, so the first note really begins at sample
            // 44.
            for (size_t i = samplesFor(n.start); i < std::min(out.size(), samplesFor(n.end)); ++i) {
                float t = static_cast<float>(i) / rate - n.start;
                float len = n.end - n.start;
                float f = n.from + (n.to - n.from) * (t / len);
                phase += f / rate;
                // A 10 ms attack and a 60 ms release, whichever is lower. Rounding to whole
                // samples can put t slightly outside the note, hence the clamp at 0 below.
                float env = std::min({1.0f, t / 0.01f, (len - t) / 0.06f});
                float trem = 1 - 0.2f * (0.5f + 0.5f * sine(7.0 * t));
                out[i] += std::max(env, 0.0f) * trem * reedy(phase);
            }
        }
        for (auto& s : out) s = soften(s);
        return finished(std::move(out), 0.55f);
    });
}

AudioClipPtr Synth::energyOk(float length) {
    return later("energyOk", length, [length] {
        std::vector<float> out(samplesFor(length));
        const float dur = static_cast<float>(out.size()) / rate;
        constexpr float freqs[] = {1047, 1319, 1568, 2093};
        for (size_t k = 0; k < std::size(freqs); ++k) {
            // Each note enters an eighth of the clip after the last, at about 0, 0.075, 0.15 and
            // 0.225 s for 0.6 s, and rings on under the next.
            size_t start = samplesFor(dur * static_cast<float>(k) / 8);
            for (size_t i = start; i < out.size(); ++i) {
                float t = static_cast<float>(i - start) / rate;
                float env = std::min(1.0f, t / 0.003f) * std::exp(-t / 0.25f);
                double ph = freqs[k] * static_cast<double>(t);
                out[i] += env * (sine(ph) + 0.3f * sine(2 * ph) + 0.1f * sine(3 * ph));
            }
        }
        // The last note is still at about a fifth of its level when the clip ends, so the fade-out
        // is long: 0.1 s, or a quarter of a shorter clip.
        return finished(std::move(out), 0.8f, 0.001f, std::min(0.1f, dur / 4));
    });
}

}  // namespace rs
