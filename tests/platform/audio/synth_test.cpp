/*
 * Judges the synthesised sounds by measuring their samples, not by comparing them with stored
 * recordings. Clips come straight from the Synth calls or by name from the shared SoundBank, and
 * are reduced to a few numbers: peak, level, roughness and correlation. One-shots and loops are
 * held to different rules at their ends: a one-shot must begin and end near zero, while a loop
 * must run on from its last sample to its first. The limits are loose bounds, so a sound may be
 * retuned without touching the tests as long as it stays within them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/SoundBank.hpp"
#include "platform/audio/Synth.hpp"
#include "platform/core/Log.hpp"

using namespace rs;

namespace {

// Level of the samples from `from` up to but not including `to`. The end is clamped to the size,
// so the default reads to the last sample, and an empty range gives 0 instead of a division by
// zero.
float rms(const std::vector<float>& v, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, v.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(v[i]) * v[i];
    return to > from ? static_cast<float>(std::sqrt(sum / double(to - from))) : 0.0f;
}

// Root mean square of the first and second differences of a signal: how far it usually
// moves from one sample to the next, and how sharply it usually bends.
struct Roughness {
    float step, bend;
};
// Needs at least three samples, since the count below is the size less two. Both sums start at
// index 2 so that they share that count: the samples 0, 1, 0 give one term each, a step of 1 and a
// bend of 2.
Roughness roughness(const std::vector<float>& v) {
    double d1 = 0, d2 = 0;
    for (size_t i = 2; i < v.size(); ++i) {
        double a = v[i] - v[i - 1], b = v[i] - 2.0 * v[i - 1] + v[i - 2];
        d1 += a * a;
        d2 += b * b;
    }
    auto n = double(v.size() - 2);
    return {static_cast<float>(std::sqrt(d1 / n)), static_cast<float>(std::sqrt(d2 / n))};
}

// Clips excused from resting at their ends. The seam test lists the same three names itself, so a
// new loop has to be added in both places.
bool isLoop(const std::string& name) {
    return name == "music" || name == "crowd" || name == "cheer";
}

}  // namespace

TEST(Synth, EveryBankClipIsAudibleUnclippedAndClickFree) {
    auto& bank = SoundBank::shared();
    ASSERT_GE(bank.names().size(), 26u);
    for (const auto& name : bank.names()) {
        auto clip = bank.get(name);
        ASSERT_TRUE(clip) << name;
        const auto& s = clip->samples();
        ASSERT_FALSE(s.empty()) << name;
        EXPECT_EQ(clip->sampleRate(), Synth::sampleRate);
        float peak = 0;
        for (float x : s) {
            // Checked before the peak is taken, because std::max(peak, NaN) returns peak and would
            // hide a bad sample.
            ASSERT_TRUE(std::isfinite(x)) << name;
            peak = std::max(peak, std::fabs(x));
        }
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_GT(peak, 0.5f) << name;
        // A single loud spike would satisfy the peak check, so the level of the whole clip is
        // tested as well.
        EXPECT_GT(rms(s), 0.02f) << name;
        // One-shots start and end at rest, so nothing clicks when they are cut in or out.
        if (!isLoop(name)) {
            EXPECT_LT(std::fabs(s.front()), 0.02f) << name;
            EXPECT_LT(std::fabs(s.back()), 0.02f) << name;
        }
    }
}

TEST(Synth, ClipsHaveTheLengthAsked) {
    using Make = std::function<AudioClipPtr(float)>;
    // Each maker fixes the variant or word and leaves only the length open, so one loop can drive
    // functions with different parameters.
    struct Case {
        const char* what;
        Make make;
    } cases[] = {
        {"punch", [](float l) { return Synth::punch(1, l); }},
        {"whoosh", [](float l) { return Synth::whoosh(2, l); }},
        {"impact", [](float l) { return Synth::impact(3, l); }},
        {"bell", [](float l) { return Synth::bell(l); }},
        {"three", [](float l) { return Synth::countdown(Synth::Word::Three, l); }},
        {"fight", [](float l) { return Synth::countdown(Synth::Word::Fight, l); }},
        {"crowd", [](float l) { return Synth::crowd(l); }},
        {"click", [](float l) { return Synth::click(l); }},
        {"energyLow", [](float l) { return Synth::energyLow(l); }},
        {"energyOk", [](float l) { return Synth::energyOk(l); }},
        {"grunt", [](float l) { return Synth::grunt(0, l); }},
        {"logo", [](float l) { return Synth::logo(l); }},
    };
    for (const auto& c : cases)
        for (float len : {0.15f, 0.8f, 3.0f}) {
            auto clip = c.make(len);
            // One sample period of slack, because a clip can only hold a whole number of samples.
            EXPECT_NEAR(clip->length(), len, 1.0 / Synth::sampleRate) << c.what << " " << len;
            EXPECT_GT(rms(clip->samples()), 0.01f) << c.what << " " << len;
        }
    EXPECT_NEAR(Synth::countdown(Synth::Word::Two)->length(),
                Synth::defaultLength(Synth::Word::Two), 1.0 / Synth::sampleRate);
    EXPECT_NEAR(Synth::music(120)->length(), Synth::musicLength(120), 1.0 / Synth::sampleRate);
    EXPECT_NEAR(Synth::musicLength(120), 32.0f, 1e-4);
}

TEST(Synth, LoopsRunOnAcrossTheirSeam) {
    for (const char* name : {"music", "crowd", "cheer"}) {
        const auto& s = SoundBank::shared().get(name)->samples();
        const size_t n = s.size();
        // Across the seam the signal moves and bends no more than it usually does; a note
        // tail cut at the end instead of carried round to the start fails both.
        Roughness r = roughness(s);
        // The step from the last sample to the first, judged as if the clip were played twice in a
        // row.
        EXPECT_LT(std::fabs(s[0] - s[n - 1]), 1.5f * r.step) << name;
        // The second difference over s[n - 2], s[n - 1] and s[0], the same formula as in roughness
        // with s[0] standing at index n.
        EXPECT_LT(std::fabs(s[0] - 2 * s[n - 1] + s[n - 2]), 2.5f * r.bend) << name;
        // ...and the level runs on: no dip or swell around the loop point.
        size_t w = s.size() / 40;
        // Each window is a fortieth of the clip: 0.8 s at either end of one lasting 32 s.
        float tail = rms(s, s.size() - w), head = rms(s, 0, w);
        EXPECT_GT(head, 0.5f * tail) << name;
        EXPECT_LT(head, 2.0f * tail) << name;
    }
}

TEST(Synth, SameArgumentsSameSamplesVariantsAndWordsDiffer) {
    EXPECT_EQ(Synth::punch(2)->samples(), Synth::punch(2)->samples());
    EXPECT_EQ(Synth::crowd(1)->samples(), Synth::crowd(1)->samples());
    EXPECT_EQ(Synth::punch(6)->samples(), Synth::punch(2)->samples());  // variants wrap

    // Normalised correlation of two clips over their common start.
    auto similarity = [](const AudioClipPtr& a, const AudioClipPtr& b) {
        size_t n = std::min(a->sampleCount(), b->sampleCount());
        double ab = 0, aa = 0, bb = 0;
        for (size_t i = 0; i < n; ++i) {
            ab += double(a->sample(i)) * b->sample(i);
            aa += double(a->sample(i)) * a->sample(i);
            bb += double(b->sample(i)) * b->sample(i);
        }
        // Dividing by both energies takes loudness out: a clip against its half-volume copy gives
        // 0.5 / sqrt(1 * 0.25) = 1. The absolute value makes an inverted copy count as the same
        // sound.
        return std::fabs(ab) / std::sqrt(aa * bb);
    };
    auto& bank = SoundBank::shared();
    for (const char* group : {"punch", "whoosh", "impact", "grunt"}) {
        auto clips = bank.group(group);
        // With a single clip the loop below would compare nothing and pass.
        ASSERT_GE(clips.size(), 3u) << group;
        for (size_t i = 1; i < clips.size(); ++i)
            EXPECT_LT(similarity(clips[0], clips[i]), 0.9) << group << i + 1;
    }
    // Every pair of words is compared, under a stricter limit than the variants above, which may
    // resemble each other more.
    const char* words[] = {"three", "two", "one", "fight"};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_LT(similarity(bank.get(words[i]), bank.get(words[j])), 0.5)
                << words[i] << " vs " << words[j];

    LogCapture log;
    EXPECT_EQ(bank.get("kazoo"), nullptr);
    // Counted before the group look-up, so only the message from get is measured.
    EXPECT_EQ(log.count("kazoo"), 1);
    EXPECT_TRUE(bank.group("kazoo").empty());
}
