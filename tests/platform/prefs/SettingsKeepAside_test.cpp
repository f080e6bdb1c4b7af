// What the store does with a damaged file, a full disk, a link and a file stuffed with keys:
// no recovered value is ever lost and saving never stops for good.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "support/EngineFixture.hpp"
#include "support/SmallDisk.hpp"

using namespace rs;
namespace fs = std::filesystem;

namespace {

std::string readAll(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const std::string& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

const std::string kDamaged =
    "ringside-settings 1\nint whatplayer 2\nfloat whatspeed 1.5\nint broken x\nend\n";

void expectRecovered(const SettingsStore& s) {
    EXPECT_EQ(s.getInt("whatplayer", 1), 2);
    EXPECT_EQ(s.getFloat("whatspeed", 1), 1.5f);
}

}  // namespace

// The recovered values are written while the damaged file is still in place: when that write
// fails (the disk is full) the file in place is still the damaged one, so the next start
// recovers the same values, and it is not kept aside a second time.
TEST(SettingsKeepAside, AFullDiskNeverLeavesTheRecoveredValuesOnlyInTheKeptAsideFile) {
    test::SmallDisk disk;
    if (!disk.ok()) GTEST_SKIP() << "needs root to mount a small tmpfs";
    const std::string path = disk.file("settings.txt");
    writeAll(path, kDamaged);
    disk.fill();
    {
        LogCapture log;
        SettingsStore s(path);
        expectRecovered(s);
        EXPECT_FALSE(s.saved());
        EXPECT_EQ(log.count("could not save"), 1);
    }
    EXPECT_EQ(readAll(path), kDamaged);
    EXPECT_EQ(readAll(path + ".corrupt"), kDamaged);

    disk.empty();
    {
        LogCapture log;
        SettingsStore s(path);
        expectRecovered(s);
        EXPECT_TRUE(s.saved());
        EXPECT_EQ(log.count("kept at an earlier start"), 1);
    }
    EXPECT_FALSE(fs::exists(path + ".corrupt.1"));
    LogCapture log;
    SettingsStore clean(path);
    expectRecovered(clean);
    EXPECT_EQ(log.lines().size(), 0u);
}

// Damaged files are kept under ten names, oldest first; the eleventh and later push the
// oldest out, so the store always gets to save the recovered values.
TEST(SettingsKeepAside, TheNewestTenDamagedFilesAreKeptAndSavingNeverStops) {
    test::TempFolder dir;
    const std::string path = dir.file("settings.txt");
    auto junk = [](int i) { return "junk " + std::to_string(i) + "\n"; };
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        writeAll(path, junk(i));
        LogCapture log;
        SettingsStore s(path);
        s.setInt("whatplayer", 2);
        EXPECT_TRUE(s.saved());
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        EXPECT_EQ(log.count(i >= 10 ? "oldest kept-aside file removed" : "removed"), i >= 10);
        // Names .corrupt, .corrupt.1 ... .corrupt.9 hold the newest ten, oldest first.
        int kept = std::min(i + 1, SettingsStore::kKeptAside);
        for (int n = 0; n < kept; ++n)
            EXPECT_EQ(readAll(SettingsStore::keptAsideName(path, n)), junk(i + 1 - kept + n))
                << SettingsStore::keptAsideName(path, n);
        EXPECT_FALSE(fs::exists(SettingsStore::keptAsideName(path, kept)));
    }
    EXPECT_EQ(SettingsStore::keptAsideName(path, 9), path + ".corrupt.9");
}

// A settings path that is a link is saved through: the link stays, its target is replaced in
// the target's own folder, and a damaged target is kept aside beside it.
TEST(SettingsKeepAside, ALinkIsSavedThroughAndStaysALink) {
    test::TempFolder dir;
    fs::create_directories(dir.file("real"));
    const std::string link = dir.file("link.txt"), target = dir.file("real/settings.txt");
    fs::create_symlink("real/settings.txt", link);
    writeAll(target, kDamaged);
    {
        SettingsStore s(link);
        expectRecovered(s);
        s.setInt("roundint", 3);
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readAll(target + ".corrupt"), kDamaged);
    SettingsStore plain(target);
    expectRecovered(plain);
    EXPECT_EQ(plain.getInt("roundint", 0), 3);
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir.path())) entries += e.path().filename() != "real";
    EXPECT_EQ(entries, 1);  // the link only: no temp or kept-aside files beside it

    // A dangling link gets its target made on the first save.
    fs::remove(target);
    SettingsStore fresh(link);
    fresh.setInt("whatplayer", 2);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(SettingsStore(target).getInt("whatplayer", 1), 2);
}

// The program's own keys always fit, in a file of many other keys and in the store's memory;
// the limit still holds for every other key.
TEST(SettingsKeepAside, ReservedKeysFitWhenTheStoreIsFull) {
    test::TempFolder dir;
    const std::string path = dir.file("settings.txt");
    const SettingKeys own = {"Whowin", "roundint", "score1int"};
    std::string text = "ringside-settings 1\n";
    // Sorted before the game's keys, so an unreserved limit would read these first.
    for (size_t i = 0; i < settings_file::kMaxEntries + 5; ++i)
        text += "int A" + std::to_string(i) + " 1\n";
    text += "int Whowin 2\nint roundint 4\nend\n";
    writeAll(path, text);
    LogCapture log;
    SettingsStore s(path, own);
    EXPECT_EQ(s.getInt("Whowin", 1), 2);
    EXPECT_EQ(s.getInt("roundint", 0), 4);
    log.clear();
    s.setInt("score1int", 3);
    s.setInt("other", 1);
    EXPECT_EQ(s.getInt("score1int", 0), 3);
    EXPECT_FALSE(s.hasKey("other"));
    EXPECT_EQ(log.count("the store is full"), 1);
    SettingsStore again(path, own);
    EXPECT_EQ(again.getInt("score1int", 0), 3);
    EXPECT_EQ(again.getInt("Whowin", 1), 2);
}
