#pragma once
#include "platform/audio/AudioClip.hpp"

namespace rs {

// Builds every sound of the game in code: mono, 44.1 kHz, peaks inside [-1, 1], no clicks at
// the ends. The same arguments always give the same samples. Lengths are in seconds and
// are met to the sample; variants are taken modulo their count.
class Synth {
public:
    static constexpr int sampleRate = 44100;
    static constexpr int punchVariants = 4;
    static constexpr int whooshVariants = 4;
    static constexpr int impactVariants = 4;
    static constexpr int gruntVariants = 3;

    enum class Word { Three, Two, One, Fight };

    // A glove landing: a low thump with a soft leather slap.
    static AudioClipPtr punch(int variant, float length = 0.25f);
    // A fist cutting the air: swept band-passed noise.
    static AudioClipPtr whoosh(int variant, float length = 0.3f);
    // A hard hit on head or body: thump, crack and a little grit.
    static AudioClipPtr impact(int variant, float length = 0.35f);
    // The ring bell, struck a few times.
    static AudioClipPtr bell(float length = 2.6f, int strikes = 3);
    // The announcer's countdown words, by formant synthesis; length 0 takes the word's own.
    static AudioClipPtr countdown(Word word, float length = 0);
    static float defaultLength(Word word);
    // A hall full of people talking; loops seamlessly.
    static AudioClipPtr crowd(float length = 6.0f);
    // A crowd cheering (winner), loopable like the murmur.
    static AudioClipPtr cheer(float length = 4.0f);
    static AudioClipPtr click(float length = 0.06f);
    // A soft pop for panels appearing.
    static AudioClipPtr panel(float length = 0.2f);
    // Falling "out of breath" cue and rising "ready again" chime.
    static AudioClipPtr energyLow(float length = 0.7f);
    static AudioClipPtr energyOk(float length = 0.6f);
    // A short breathy effort sound from a fighter.
    static AudioClipPtr grunt(int variant, float length = 0.3f);
    // The studio logo sting: boom, arpeggio, shining chord.
    static AudioClipPtr logo(float length = 2.8f);
    // The menu tune: 16 bars of bass, pad, melody and light percussion; seamless loop.
    // Its length follows from the tempo (16 bars of 4 beats).
    static AudioClipPtr music(float bpm = 92.0f);
    static float musicLength(float bpm = 92.0f);
};

}  // namespace rs
