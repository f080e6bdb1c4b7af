#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "support/EngineFixture.hpp"

using namespace rs;

// A component that reads a setting in an engine nobody gave a store is a set-up fault:
// it stops at once and says what is missing, instead of running on a null reference.
TEST(EnginePrefsDeathTest, NoStoreStopsWithAClearMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Engine engine;
    EXPECT_FALSE(engine.hasPrefs());
    EXPECT_DEATH(engine.prefs().getInt("whatspeed"), "no settings store was set");
}

// Each test's settings live in a folder of their own that goes with the test.
TEST(EngineFixtureFolders, EachIsFreshAndGoesAway) {
    std::filesystem::path first;
    {
        test::TempFolder a, b;
        EXPECT_NE(a.path(), b.path());
        EXPECT_TRUE(std::filesystem::is_empty(a.path()));
        SettingsStore store{a.file("settings.txt")};
        store.setInt("k", 1);
        EXPECT_TRUE(std::filesystem::exists(a.file("settings.txt")));
        first = a.path();
    }
    EXPECT_FALSE(std::filesystem::exists(first));
}
