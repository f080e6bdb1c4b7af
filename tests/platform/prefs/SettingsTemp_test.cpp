/*
 * Checks which leftover temp files a settings store clears away when it opens, and that a save
 * keeps the permission bits of the file. Each test works in a fresh folder of its own, removed
 * afterwards. The cleanup test plants files with back-dated times, opens a store on the path, and
 * compares the folder's whole listing with the names expected to stay, so a file wrongly removed
 * fails it as surely as one wrongly kept.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/prefs/SettingsStore.hpp"

using namespace rs;
namespace fs = std::filesystem;

namespace {

struct SettingsTemp : ::testing::Test {
    fs::path dir;
    std::string path;
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X characters, so the template must be a
        // writable string and dir is taken from it only afterwards.
        std::string tmpl = (fs::temp_directory_path() / "rs_settemp_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        path = (dir / "settings.txt").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A file as a killed save leaves it, last changed ageSeconds ago.
    void leave(const std::string& name, int ageSeconds) {
        // The unnamed stream closes at the end of this statement; a later flush would reset the
        // time that age() sets.
        std::ofstream((dir / name).string()) << "ringside-settings 1\nint count";
        age(name, ageSeconds);
    }
    void age(const std::string& name, int ageSeconds) {
        std::string p = (dir / name).string();
        timespec times[2];
        clock_gettime(CLOCK_REALTIME, &times[0]);
        times[0].tv_sec -= ageSeconds;
        times[1] = times[0];
        // Without following links, the link itself is aged; following one to a missing target
        // would fail.
        ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (auto& f : fs::directory_iterator(dir)) out.insert(f.path().filename().string());
        return out;
    }
    mode_t mode() const {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0);
        return st.st_mode & 07777;
    }
};

}  // namespace

TEST_F(SettingsTemp, LoadRemovesOldTempFilesOfOurNamingOnly) {
    {
        SettingsStore s(path);
        s.setInt("whatplayer", 2);
    }
    for (const char* n :
         {"settings.txt.tmp.a1B2c3", "settings.txt.tmp.ZZZZZZ", "settings.txt.tmp.000000"})
        leave(n, 3600);
    // Not ours, or not stale: kept.
    const std::set<std::string> kept = {
        "settings.txt",
        "settings.txt.tmp.FRESH1",  // a save in progress elsewhere
        "settings.txt.tmp.abc",     // not the pattern
        "settings.txt.tmp.abcdef.keep",
        "other.txt.tmp.abcdef",
        "settings.txt.tmp.a-b_c.",
        "settings.txt.tmp.LINK12",  // a link
        "settings.txt.tmp.FOLDER",  // a folder
    };
    leave("settings.txt.tmp.FRESH1", 0);
    leave("settings.txt.tmp.abc", 3600);
    leave("settings.txt.tmp.abcdef.keep", 3600);
    leave("other.txt.tmp.abcdef", 3600);
    // Six characters long, like the suffixes that are removed, so only its punctuation spares it.
    leave("settings.txt.tmp.a-b_c.", 3600);
    fs::create_symlink("/nonexistent", dir / "settings.txt.tmp.LINK12");
    fs::create_directory(dir / "settings.txt.tmp.FOLDER");
    // Aged like the stale files, so being recent cannot be what keeps the link and the folder.
    age("settings.txt.tmp.LINK12", 3600);
    age("settings.txt.tmp.FOLDER", 3600);

    LogCapture log;
    SettingsStore s(path);
    EXPECT_EQ(s.getInt("whatplayer", 1), 2);
    EXPECT_EQ(names(), kept);
    EXPECT_EQ(log.count("removed 3 temp file(s)"), 1);
    EXPECT_EQ(log.count(LogLevel::Error) + log.count(LogLevel::Warning), 0);
}

TEST_F(SettingsTemp, SavingKeepsTheFilesMode) {
    for (mode_t m : {0644, 0640, 0604, 0600}) {
        SCOPED_TRACE(m);
        {
            SettingsStore s(path);
            s.setInt("whatplayer", 1);
        }
        // Unlike a mode given at creation, chmod is not narrowed by the umask.
        ASSERT_EQ(::chmod(path.c_str(), m), 0);
        SettingsStore s(path);
        s.setFloat("whatspeed", 1.5f);
        EXPECT_EQ(mode(), m);
        EXPECT_TRUE(s.saved());
    }
}
