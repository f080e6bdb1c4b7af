// The player's comfort switches as the feedback player meets them: no shake, no rumble (of
// pads and of the phone alike).
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/feedback/FeedbackPlayer.hpp"
#include "platform/prefs/Accessibility.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "support/EngineFixture.hpp"

using namespace rs;

TEST(Comfort, SwitchesTurnTheShakeAndTheRumbleOff) {
    struct Case {
        bool noShake, noRumble;
        bool cameraMoves, playing;
        int phoneBuzzMs;
    } cases[] = {{false, false, true, true, 40},
                 {true, false, false, true, 40},
                 {true, true, false, false, 0},
                 {false, true, true, true, 0}};
    for (const auto& c : cases) {
        test::TempFolder temp;
        SettingsStore store(temp.file("settings.txt"));
        Accessibility a;
        a.cameraShake = !c.noShake;
        a.rumble = !c.noRumble;
        a.write(store);
        Engine engine;
        engine.setPrefs(&store);
        GameObject& camera = engine.scene().createObject("Camera");
        auto& player = engine.scene().createObject("Feedbacks").addComponent<FeedbackPlayer>();
        player.shake.target = &camera.transform();
        player.play();
        EXPECT_EQ(player.isPlaying(), c.playing) << c.noShake << c.noRumble;
        EXPECT_EQ(player.phoneBuzzMs(), c.phoneBuzzMs) << c.noShake << c.noRumble;
        engine.runFrames(3, 1.0 / 60);
        EXPECT_EQ(camera.transform().localPosition().magnitude() > 1e-4f, c.cameraMoves)
            << c.noShake << c.noRumble;
    }
    // Written and read back as they were.
    test::TempFolder temp;
    Accessibility a;
    a.reducedFlashing = a.sideMarks = true;
    a.rumble = false;
    {
        SettingsStore s(temp.file("s.txt"));
        a.write(s);
    }
    SettingsStore s(temp.file("s.txt"));
    Accessibility b = Accessibility::read(s);
    EXPECT_TRUE(b.reducedFlashing && b.sideMarks && b.cameraShake && !b.rumble);
    EXPECT_LT(b.flashScale(), 1.0f);
}

// A phone buzz is short: seconds in whole milliseconds, none for nothing, at most 0.4 s.
TEST(Comfort, PhoneBuzzLengths) {
    struct Case {
        float seconds;
        int ms;
    } cases[] = {{0.04f, 40}, {0.12f, 120}, {0, 0}, {-1, 0}, {5, 400}, {0.0004f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PhoneVibration::millisecondsFor(c.seconds), c.ms) << c.seconds;
}
