#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/prefs/SettingsStore.hpp"

using namespace rs;

namespace {

// A fresh folder per test for a settings file, removed afterwards.
struct Prefs : ::testing::Test {
    std::filesystem::path dir;
    std::string path;

    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rs_prefs_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        path = (dir / "settings.txt").string();
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    static std::string read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write(const std::string& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    // Names in the folder other than the settings file and its kept-aside copy.
    std::vector<std::string> strayFiles() const {
        std::vector<std::string> out;
        for (auto& f : std::filesystem::directory_iterator(dir)) {
            auto n = f.path().filename().string();
            if (n != "settings.txt" && n != "settings.txt.corrupt") out.push_back(n);
        }
        return out;
    }
};

}  // namespace

TEST_F(Prefs, MissingFileGivesDefaultsQuietlyAndValuesSurviveAReload) {
    LogCapture log;
    {
        SettingsStore s(path);
        EXPECT_EQ(s.getInt("whatplayer", 1), 1);
        EXPECT_EQ(s.getFloat("whatspeed", 1.0f), 1.0f);
        EXPECT_FALSE(std::filesystem::exists(path));  // nothing written until a write
        s.setInt("whatplayer", 2);
        s.setInt("roundint", -2147483647 - 1);
        s.setFloat("whatspeed", 1.5f);
        s.setFloat("whatmusic", 0.1f);
        s.setFloat("tiny", 1e-38f);
        EXPECT_TRUE(s.saved());
    }
    // Each write is on disk before the call returns; a person can read the file.
    std::string text = read(path);
    EXPECT_NE(text.find("int whatplayer 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("float whatspeed 1.5\n"), std::string::npos) << text;

    SettingsStore again(path);
    EXPECT_EQ(again.getInt("whatplayer", 1), 2);
    EXPECT_EQ(again.getInt("roundint", 0), -2147483647 - 1);
    EXPECT_EQ(again.getFloat("whatspeed", 1), 1.5f);
    EXPECT_EQ(again.getFloat("whatmusic", 50), 0.1f);  // exact, not rounded through text
    EXPECT_EQ(again.getFloat("tiny", 0), 1e-38f);
    EXPECT_EQ(log.lines().size(), 0u);
    EXPECT_TRUE(strayFiles().empty());
}

TEST_F(Prefs, AKeyHoldsOneValueWithItsType) {
    SettingsStore s(path);
    s.setInt("k", 2);
    EXPECT_TRUE(s.hasKey("k"));
    EXPECT_EQ(s.getFloat("k", 7.0f), 7.0f);  // no conversion between types
    s.setFloat("k", 1.5f);                   // the float replaces the int
    EXPECT_EQ(s.getInt("k", 9), 9);
    EXPECT_EQ(s.getFloat("k", 0), 1.5f);

    SettingsStore again(path);
    EXPECT_EQ(again.getInt("k", 9), 9);
    EXPECT_EQ(again.getFloat("k", 0), 1.5f);
}

TEST_F(Prefs, DeleteKeyAndDeleteAllLeaveDefaultsOnDiskToo) {
    {
        SettingsStore s(path);
        s.setInt("whatplayer", 2);
        s.setInt("score1int", 4);
        s.setFloat("whatspeed", 2);
        s.deleteKey("score1int");
        EXPECT_FALSE(s.hasKey("score1int"));
        EXPECT_EQ(s.getInt("whatplayer", 1), 2);
    }
    {
        SettingsStore s(path);
        EXPECT_FALSE(s.hasKey("score1int"));
        s.deleteAll();
        EXPECT_FALSE(s.hasKey("whatplayer"));
        EXPECT_EQ(s.getFloat("whatspeed", 1), 1.0f);
    }
    SettingsStore s(path);
    EXPECT_FALSE(s.hasKey("whatplayer"));
    EXPECT_FALSE(s.hasKey("whatspeed"));
}

TEST_F(Prefs, NonFiniteFloatsAndBadKeysAreNeverStored) {
    LogCapture log;
    SettingsStore s(path);
    s.setFloat("whatspeed", 2);
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        s.setFloat("whatspeed", 2);
        s.setFloat("whatspeed", bad);
        EXPECT_FALSE(s.hasKey("whatspeed"));
        EXPECT_EQ(s.getFloat("whatspeed", 1), 1.0f);
    }
    EXPECT_EQ(log.count("non-finite"), 3);

    log.clear();
    // Keys that would break a line or forge another entry in the file.
    for (std::string key : {std::string(""), std::string("a b"), std::string("x\nint y 5"),
                            std::string("tab\tkey"), std::string(129, 'k')}) {
        s.setInt(key, 1);
        EXPECT_FALSE(s.hasKey(key));
        EXPECT_EQ(s.getInt(key, 3), 3);
    }
    EXPECT_EQ(log.count("invalid key"), 5);
    s.setInt(std::string(128, 'k'), 1);  // the longest key allowed
    SettingsStore again(path);
    EXPECT_FALSE(again.hasKey("y"));
    EXPECT_EQ(again.getInt(std::string(128, 'k'), 0), 1);
    EXPECT_FALSE(again.hasKey("whatspeed"));
}

namespace {

struct DamagedCase {
    const char* name;
    std::string text;
    std::optional<int> player;   // "whatplayer" recovered, if any
    std::optional<float> speed;  // "whatspeed" recovered, if any
};

const std::string kGood = "ringside-settings 1\nfloat whatspeed 1.5\nint whatplayer 2\nend\n";
const std::string kCutSpeed = "ringside-settings 1\nint whatplayer 2\nfloat whatspeed 2.5\nend\n";

}  // namespace

// A file that cannot be fully read keeps what it can, says so once, is kept aside as
// .corrupt byte for byte and is replaced by a clean file of the recovered values.
TEST_F(Prefs, DamagedFilesAreKeptAsideAndGiveDefaultsForWhatCannotBeRead) {
    const DamagedCase cases[] = {
        {"empty", "", {}, {}},
        {"binary junk", std::string("\x00\xff\xfe junk\x01\n\x7f", 12), {}, {}},
        {"cut inside a number", kGood.substr(0, kGood.find("1.5") + 1), {}, {}},
        {"cut at a line end", kGood.substr(0, kGood.find("end")), 2, 1.5f},
        // Cut to a number that reads, and is not the default: only the missing newline
        // shows the line is not whole.
        {"cut to a shorter number", kCutSpeed.substr(0, kCutSpeed.find("2.5") + 1), 2, {}},
        {"cut after the header", "ringside-settings 1\n", {}, {}},
        {"no header", "float whatspeed 1.5\nint whatplayer 2\nend\n", 2, 1.5f},
        {"bad values",
         "ringside-settings 1\nint whatplayer 99999999999\nfloat whatspeed nan\nend\n",
         {},
         {}},
        {"infinite and hex",
         "ringside-settings 1\nfloat whatspeed inf\nint whatplayer 0x2\nend\n",
         {},
         {}},
        {"wrong type word",
         "ringside-settings 1\nstring whatplayer 2\nfloat whatspeed 1.5\nend\n",
         {},
         1.5f},
        {"extra words",
         "ringside-settings 1\nint whatplayer 2 3\nfloat whatspeed 1.5\nend\n",
         {},
         1.5f},
        {"text after end", kGood + "int whatplayer 5\n", 2, 1.5f},
        // Keys a save never writes: they could break a line or a terminal.
        {"key too long",
         "ringside-settings 1\nint " + std::string(129, 'k') + " 5\nint whatplayer 2\nend\n",
         2,
         {}},
        {"key with DEL",
         "ringside-settings 1\nint what\x7fplayer 5\nfloat whatspeed 1.5\nend\n",
         {},
         1.5f},
        {"key with a control byte",
         "ringside-settings 1\nint whatplayer\x01 5\nfloat whatspeed 1.5\nend\n",
         {},
         1.5f},
        {"key not ASCII",
         "ringside-settings 1\nint whatplay\xc3\xa9 5\nint whatplayer 2\nend\n",
         2,
         {}},
        {"duplicate key", "ringside-settings 1\nint whatplayer 1\nint whatplayer 2\nend\n", 2, {}},
        {"oversized", "ringside-settings 1\n" + std::string(300 * 1024, '#') + "\nend\n", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path + ".corrupt");
        write(path, c.text);
        LogCapture log;
        SettingsStore s(path);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count("damaged"), 1);
        EXPECT_EQ(read(path + ".corrupt"), c.text);
        EXPECT_EQ(s.getInt("whatplayer", 1), c.player.value_or(1));
        EXPECT_EQ(s.getFloat("whatspeed", 1), c.speed.value_or(1.0f));
        EXPECT_EQ(s.hasKey("whatplayer"), c.player.has_value());

        log.clear();
        SettingsStore again(path);  // the rewritten file is clean
        EXPECT_EQ(log.lines().size(), 0u);
        EXPECT_EQ(again.getInt("whatplayer", 1), c.player.value_or(1));
    }
    // Hand edits that stay within the format are fine.
    write(path, "ringside-settings 1\r\n# my speed\r\n\r\nfloat  whatspeed\t2\r\nend");
    LogCapture log;
    SettingsStore s(path);
    EXPECT_EQ(log.lines().size(), 0u);
    EXPECT_EQ(s.getFloat("whatspeed", 1), 2.0f);
}

// A second damaged file does not overwrite the first one kept aside.
TEST_F(Prefs, EachDamagedFileIsKeptUnderItsOwnName) {
    write(path, "first junk");
    { SettingsStore s(path); }
    write(path, "second junk");
    { SettingsStore s(path); }
    EXPECT_EQ(read(path + ".corrupt"), "first junk");
    EXPECT_EQ(read(path + ".corrupt.1"), "second junk");
}

// When the damaged file cannot be moved out of the way, it is never written over.
TEST_F(Prefs, ADamagedFileThatCannotBeKeptAsideIsLeftAlone) {
    const std::string junk = "ringside-settings 1\nint whatplayer two\nend\n";
    write(path, junk);
    // Every name it could be kept under is taken by something that cannot be replaced.
    std::filesystem::create_directories(path + ".corrupt/blocker");
    for (int n = 1; n <= 9; ++n)
        std::filesystem::create_directories(path + ".corrupt." + std::to_string(n) + "/blocker");
    LogCapture log;
    SettingsStore s(path);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    s.setInt("whatplayer", 2);
    s.setInt("roundint", 3);
    EXPECT_EQ(s.getInt("whatplayer", 1), 2);  // the run goes on in memory
    EXPECT_FALSE(s.saved());
    EXPECT_EQ(read(path), junk);
    EXPECT_EQ(log.lines().size(), 2u);  // one for the load, one for the first refused save
}

TEST_F(Prefs, UnreadableFileIsLeftAloneWithOneLine) {
    std::filesystem::create_directories(path);  // a folder where the file should be
    LogCapture log;
    SettingsStore s(path);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(s.getInt("whatplayer", 1), 1);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

// A save that fails (here the rename, as a folder now stands where the file goes) keeps the
// value in memory, leaves no temp file behind, and the next write saves everything.
TEST_F(Prefs, AFailedSaveIsLoggedAndRetriedByTheNextWrite) {
    SettingsStore s(path);
    s.setInt("whatplayer", 2);
    std::filesystem::remove(path);
    std::filesystem::create_directories(path + "/blocker");
    LogCapture log;
    s.setFloat("whatspeed", 2);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_NE(log.count("could not save"), 0);
    EXPECT_FALSE(s.saved());
    EXPECT_EQ(s.getFloat("whatspeed", 1), 2.0f);
    EXPECT_TRUE(strayFiles().empty());

    std::filesystem::remove_all(path);
    s.setFloat("whatspeed", 2);  // same value, but not yet on disk: saved now
    EXPECT_TRUE(s.saved());
    SettingsStore again(path);
    EXPECT_EQ(again.getFloat("whatspeed", 1), 2.0f);
    EXPECT_EQ(again.getInt("whatplayer", 1), 2);
}

// A process killed at any moment while saving leaves the old file or the new one.
TEST_F(Prefs, AKillMidSaveLeavesAReadableOldOrNewFile) {
    int last = 0;
    for (int delayUs : {300, 1000, 2500, 700, 4000, 1500, 100, 3000}) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each int write is followed by a float write of half its value.
            // A child killed between the two leaves "half" one step behind: catch up first.
            SettingsStore s(path);
            int start = s.getInt("counter", 0);
            s.setFloat("half", static_cast<float>(start) * 0.5f);
            for (int i = start + 1;; ++i) {
                s.setInt("counter", i);
                s.setFloat("half", static_cast<float>(i) * 0.5f);
            }
        }
        // A busy machine may be slow to start the child: let it save a counter once first,
        // so every round kills a child that is really saving, not one still starting.
        auto savedCounter = [&] {
            std::ifstream in(path);
            std::string text((std::istreambuf_iterator<char>(in)), {});
            return text.find("counter") != std::string::npos;
        };
        for (int wait = 0; wait < 5000 && !savedCounter(); ++wait) usleep(1000);
        usleep(static_cast<useconds_t>(delayUs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        SettingsStore s(path);
        EXPECT_EQ(log.lines().size(), 0u) << log.lines()[0].text;
        int counter = s.getInt("counter", 0);
        EXPECT_GE(counter, last);
        if (counter > 0) {
            // Before the very first float write, "half" reads its default 0.
            float half = s.getFloat("half", 0);
            EXPECT_TRUE(half == counter * 0.5f || half == (counter - 1) * 0.5f) << half;
        }
        EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
        last = counter;
        // Temp files of killed saves are the only leftovers.
        for (auto& n : strayFiles()) EXPECT_EQ(n.rfind("settings.txt.tmp.", 0), 0u) << n;
    }
    EXPECT_GT(last, 0);
}
