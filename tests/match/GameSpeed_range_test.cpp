/*
 * Writes a settings file by hand for each stored speed, runs one engine frame with a GameSpeed
 * component reading it through a store, and checks the time scale, the fixed step and the static
 * copy of the speed. A second frame bounds the physics steps, and the file must still hold exactly
 * the text written.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "match/GameSpeed.hpp"
#include "names/ObjectNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/prefs/SettingsStore.hpp"

using namespace rs;
namespace fs = std::filesystem;

// A stored speed the settings slider cannot produce reads as the default; the file keeps it.
TEST(SpeedRange, AStoredSpeedOutsideTheSliderRangeReadsAsTheDefault) {
    // mkdtemp replaces the six X's in place, so the string must be writable and afterwards names
    // the new directory.
    std::string tmpl = (fs::temp_directory_path() / "rs_speedrange_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const std::string path = tmpl + "/settings.txt";
    struct Case {
        const char* stored;
        float scale;
    };
    for (const Case& c :
         {Case{"1e-06", 1}, Case{"1e-09", 1}, Case{"1e+30", 1}, Case{"0", 1}, Case{"-3", 1},
          Case{"0.49", 1}, Case{"2.01", 1}, Case{"0.5", 0.5f}, Case{"2", 2}, Case{"1.25", 1.25f}}) {
        SCOPED_TRACE(c.stored);
        const std::string text =
            std::string("ringside-settings 1\nfloat whatspeed ") + c.stored + "\nend\n";
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the store is given the path.
        std::ofstream(path) << text;
        SettingsStore store(path);
        Engine e;
        e.setPrefs(&store);
        e.scene().createObject(object_names::gameSpeed).addComponent<GameSpeed>();
        e.frame(1.0 / 60);
        EXPECT_FLOAT_EQ(e.time().timeScale, c.scale);
        EXPECT_FLOAT_EQ(e.time().fixedDeltaTime, 0.02f * c.scale);
        EXPECT_FLOAT_EQ(GameSpeed::currentTime, c.scale);
        // A 1/60 s frame takes a step or two (time gathered before the speed applied).
        e.frame(1.0 / 60);
        EXPECT_LE(e.fixedStepsLastFrame(), 2);
        std::stringstream after;
        after << std::ifstream(path).rdbuf();
        EXPECT_EQ(after.str(), text);
    }
    fs::remove_all(tmpl);
}
