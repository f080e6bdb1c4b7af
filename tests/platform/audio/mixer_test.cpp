#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/audio/NullAudioDevice.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

using namespace rs;

namespace {

// A constant clip: its level in the output reads the gain straight off.
AudioClipPtr dc(float level, float seconds) {
    auto n = static_cast<size_t>(std::lround(seconds * 44100));
    return std::make_shared<const AudioClip>("dc", std::vector<float>(n, level));
}

// A headless engine with the null audio device and one source.
struct AudioRig {
    Engine engine;
    AudioSystem& audio = engine.addSystem<AudioSystem>(false);
    AudioSource& source = engine.scene().createObject("Speaker").addComponent<AudioSource>();
    // Levels are read off the output, so the null device renders it.
    AudioRig() { audio.nullDevice()->setMixing(true); }
    void frames(int n) { engine.runFrames(n); }
    // Frames until the source falls silent (or limit).
    int framesUntilSilent(int limit = 1000) {
        int n = 0;
        while (source.isPlaying() && n < limit) {
            engine.frame(1.0 / 60.0);
            ++n;
        }
        return n;
    }
};

}  // namespace

TEST(Mixer, VolumeMuteAndMasterApplyToPlayingVoices) {
    AudioRig rig;
    rig.source.clip = dc(0.5f, 2);
    rig.source.loop = true;
    rig.source.play();
    rig.frames(1);
    EXPECT_NEAR(rig.audio.outputPeak(), 0.5f, 1e-4);

    struct Case {
        float volume;
        bool mute;
        float master;
        float peak;
    } cases[] = {{0.5f, false, 1, 0.25f},    {1, true, 1, 0},     {1, false, 0.5f, 0.25f},
                 {0.2f, false, 0.5f, 0.05f}, {3, false, 1, 0.5f}, {-1, false, 1, 0}};
    for (const auto& c : cases) {
        rig.source.volume = c.volume;
        rig.source.mute = c.mute;
        rig.audio.setMasterVolume(c.master);
        // The change reaches the voice after update; a frame later the whole block has it.
        rig.frames(2);
        EXPECT_NEAR(rig.audio.outputPeak(), c.peak, 1e-4)
            << "volume " << c.volume << " mute " << c.mute << " master " << c.master;
        // Muted or silent, the source still plays.
        EXPECT_TRUE(rig.source.isPlaying());
    }
}

TEST(Mixer, ClipPlaysForItsLengthInRealTime) {
    for (float len : {0.1f, 0.5f, 1.25f}) {
        AudioRig rig;
        rig.source.clip = dc(0.1f, len);
        // Audio ignores the game's time scale: a paused game still hears its clips end.
        rig.engine.time().timeScale = 0;
        rig.source.play();
        EXPECT_TRUE(rig.source.isPlaying());
        int frames = rig.framesUntilSilent();
        EXPECT_NEAR(frames, len * 60, 1.0) << "length " << len;
        EXPECT_EQ(rig.audio.voiceCount(), 0);
    }
}

TEST(Mixer, PausedOutputHoldsVoicesAndLoopsNeverEnd) {
    AudioRig rig;
    rig.source.clip = dc(0.1f, 0.25f);
    rig.source.play();
    rig.frames(6);
    rig.audio.setPaused(true);
    rig.frames(120);
    EXPECT_TRUE(rig.source.isPlaying());
    rig.audio.setPaused(false);
    EXPECT_NEAR(rig.framesUntilSilent(), 15 - 6, 1.0);

    rig.source.loop = true;
    rig.source.play();
    rig.frames(200);
    EXPECT_TRUE(rig.source.isPlaying());
    // Turning loop off lets the clip run out at its end.
    rig.source.loop = false;
    EXPECT_LE(rig.framesUntilSilent(), 16);
}

TEST(Mixer, OneShotsOverlapEachOtherAndTheMainVoice) {
    AudioRig rig;
    auto shortClip = dc(0.2f, 0.2f), longClip = dc(0.2f, 0.5f);
    rig.source.clip = dc(0.1f, 1.0f);
    rig.source.play();
    rig.source.playOneShot(shortClip);
    rig.source.playOneShot(longClip, 0.5f);
    rig.source.playOneShot(nullptr);  // ignored
    EXPECT_EQ(rig.audio.voiceCount(), 3);
    rig.frames(2);
    EXPECT_NEAR(rig.audio.outputPeak(), 0.1f + 0.2f + 0.1f, 1e-4);

    // play() replaces only the main voice; one-shots run on.
    rig.source.play();
    EXPECT_EQ(rig.audio.voiceCount(), 3);
    rig.frames(12);  // past the short one-shot
    EXPECT_EQ(rig.audio.voiceCount(), 2);
    EXPECT_NEAR(rig.audio.outputPeak(), 0.1f + 0.1f, 1e-4);

    rig.source.stop();
    EXPECT_FALSE(rig.source.isPlaying());
    EXPECT_EQ(rig.audio.voiceCount(), 0);

    // A source with only one-shots plays exactly as long as its longest one.
    AudioRig shots;
    shots.source.playOneShot(shortClip);
    shots.source.playOneShot(longClip);
    EXPECT_NEAR(shots.framesUntilSilent(), 30, 1.0);
}

TEST(Mixer, SumOfManyLoudVoicesNeverClips) {
    AudioRig rig;
    std::vector<float> captured;
    rig.audio.nullDevice()->setCapture(&captured);
    for (int i = 0; i < 24; ++i) rig.source.playOneShot(dc(i % 2 ? 0.9f : -0.9f, 0.3f));
    for (int i = 0; i < 24; ++i) rig.source.playOneShot(dc(0.9f, 0.3f));
    rig.frames(30);
    ASSERT_FALSE(captured.empty());
    float peak = 0;
    for (float s : captured) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, Mixer::limit);
    EXPECT_GT(peak, 0.9f);  // limited, not muted
    // More voices than the mixer holds: the oldest give way instead of failing.
    EXPECT_LE(rig.audio.voiceCount(), Mixer::maxVoices);
}

TEST(Mixer, ResamplesClipsOfAnotherRate) {
    // A 22.05 kHz clip of 0.5 s still lasts 0.5 s.
    AudioRig rig;
    rig.source.clip =
        std::make_shared<const AudioClip>("low", std::vector<float>(11025, 0.3f), 22050);
    rig.source.play();
    EXPECT_NEAR(rig.framesUntilSilent(), 30, 1.0);
}

TEST(AudioSourceLife, DestroyStopsPlayOnAwakeStartsAndNoSystemKeepsTime) {
    AudioRig rig;
    auto& obj = rig.engine.scene().createObject("Looper");
    // Fields set before the object wakes: added to a live object, it wakes at once, so
    // playOnAwake is tried with an empty clip and the first play comes from the test.
    auto& looper = obj.addComponent<AudioSource>();
    looper.clip = dc(0.1f, 0.5f);
    looper.loop = true;
    looper.play();
    rig.source.playOneShot(dc(0.1f, 5));
    EXPECT_EQ(rig.audio.voiceCount(), 2);
    rig.engine.scene().destroy(obj);
    rig.frames(1);
    EXPECT_EQ(rig.audio.voiceCount(), 1);

    // playOnAwake through a scene builder, which sets fields before awake.
    rig.engine.scenes().add("music", [](Scene& s) {
        auto& src = s.createObject("Music").addComponent<AudioSource>();
        src.clip = dc(0.1f, 1);
        src.playOnAwake = true;
    });
    ASSERT_TRUE(rig.engine.scenes().loadNow("music"));
    auto* music = rig.engine.scene().find("Music")->getComponent<AudioSource>();
    EXPECT_TRUE(music->isPlaying());

    // Without an audio system nothing sounds, but the timing of clips is kept.
    Engine bare;
    auto& s = bare.scene().createObject("Mute").addComponent<AudioSource>();
    s.clip = dc(0.1f, 0.5f);
    s.play();
    s.playOneShot(dc(0.1f, 1.0f));
    bare.runFrames(40);
    EXPECT_TRUE(s.isPlaying());
    bare.runFrames(21);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    s.stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioDevice, RealDeviceFallsBackToNullWithOneLine) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        LogCapture log;
        Engine e;
        auto& audio = e.addSystem<AudioSystem>(true);
        EXPECT_FALSE(audio.usesRealDevice());
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count("Audio: cannot open an output device"), 1);
        auto& src = e.scene().createObject("S").addComponent<AudioSource>();
        src.clip = dc(0.1f, 0.2f);
        src.play();
        e.runFrames(13);
        EXPECT_FALSE(src.isPlaying());
    }
    // SDL's dummy driver is a real device: its callback thread pulls from the mixer.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        Engine e;
        auto& audio = e.addSystem<AudioSystem>(true);
        ASSERT_TRUE(audio.usesRealDevice());
        auto& src = e.scene().createObject("S").addComponent<AudioSource>();
        src.clip = dc(0.1f, 60);
        src.play();
        EXPECT_TRUE(src.isPlaying());
        audio.setPaused(true);
        audio.setPaused(false);
        src.stop();
        EXPECT_FALSE(src.isPlaying());
    }
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST(Mixer, ANonFiniteVolumeSilencesOnlyItsOwnVoice) {
    AudioRig rig;
    rig.source.clip = dc(0.5f, 2);
    rig.source.loop = true;
    rig.source.volume = 0.5f;
    rig.source.play();
    auto& broken = rig.engine.scene().createObject("Broken").addComponent<AudioSource>();
    broken.clip = dc(0.5f, 2);
    broken.loop = true;
    broken.volume = std::nanf("");
    broken.play();
    broken.playOneShot(dc(0.5f, 1), INFINITY);
    rig.frames(2);
    // The healthy voice still reads its own level; NaN would have wiped the whole mix.
    EXPECT_NEAR(rig.audio.outputPeak(), 0.25f, 1e-4);
}

// Headless runs skip the samples: voices end on the same frame as when they are rendered.
TEST(Mixer, TheSilentDeviceEndsVoicesOnTheSameFrameAsTheMixingOne) {
    for (float seconds : {0.01f, 0.5f, 1.37f}) {
        SCOPED_TRACE(seconds);
        AudioRig mixing, silent;
        silent.audio.nullDevice()->setMixing(false);
        for (AudioRig* r : {&mixing, &silent}) {
            r->source.clip = dc(0.2f, seconds);
            r->source.play();
        }
        int a = mixing.framesUntilSilent(), b = silent.framesUntilSilent();
        EXPECT_EQ(a, b);
        EXPECT_GT(a, 0);
        EXPECT_LT(a, 1000);
    }
}

// A clip made from a renderer costs nothing until its samples are heard: the silent device
// plays it for its whole length without rendering it; the mixing one renders it once.
TEST(Mixer, ALazyClipIsRenderedOnlyWhenHeard) {
    int renders = 0;
    auto lazy = [&renders] {
        return std::make_shared<const AudioClip>("lazy", 22050, 44100, [&renders] {
            ++renders;
            return std::vector<float>(22050, 0.25f);
        });
    };
    AudioRig silent;
    silent.audio.nullDevice()->setMixing(false);
    auto quiet = lazy();
    silent.source.clip = quiet;
    silent.source.play();
    EXPECT_EQ(silent.framesUntilSilent(), 30);
    EXPECT_FALSE(quiet->rendered());
    EXPECT_EQ(renders, 0);

    AudioRig heard;
    auto loud = lazy();
    heard.source.clip = loud;
    heard.source.play();
    heard.frames(2);
    EXPECT_TRUE(loud->rendered());
    EXPECT_NEAR(heard.audio.outputPeak(), 0.25f, 1e-3);
    EXPECT_EQ(heard.framesUntilSilent(), 28);
    EXPECT_EQ(renders, 1);
}
