/*
 * Runs the application against paths and disks that fail: pipes, folders, devices, full and
 * read-only file systems. Bad paths must make init return false with badInput set and a message
 * giving the reason. Faults that appear only while running must show in run's exit code and in a
 * single log line, except a departed event reader or unsaved settings, which still end with 0.
 * Each test works in its own temporary folder from the fixture. Tests that need a window or a
 * mounted disk skip themselves where there is none.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/Application.hpp"
#include "platform/app/EventLog.hpp"
#include "platform/core/Log.hpp"
#include "support/SmallDisk.hpp"

using namespace rs;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test; every run gets its own settings file in it.
struct AppFiles : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "rs_appfiles_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        // An open that waits for a writer or reader would hang: end the test instead.
        alarm(30);
    }
    // The pending alarm is cancelled first, or it would end the process during a later test. The
    // error_code form of remove_all reports failure without throwing out of the teardown.
    void TearDown() override {
        alarm(0);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string at(const char* name) const { return (dir / name).string(); }
    // Needs no window. The settings path lies in the test's own folder, so runs neither touch a
    // user's settings nor share them with other tests.
    AppOptions headless(int frames) const {
        AppOptions o;
        o.headless = true;
        o.frames = frames;
        o.settingsPath = at("settings.txt");
        return o;
    }
    // The one scene is called "only", which is why a script waiting for "nowhere" can be refused.
    static void addScene(Application& app) {
        app.engine().scenes().add("only", [](Scene& s) { s.createObject("X"); });
    }
};

}  // namespace

TEST_F(AppFiles, BadInputAndOutputPathsAreRefusedBeforeTheRun) {
    // Nobody opens the other end of this pipe, so a plain blocking open of it, for reading or
    // writing, would wait until the alarm.
    ASSERT_EQ(mkfifo(at("fifo").c_str(), 0600), 0);
    std::ofstream(at("script.txt")) << "0.1 key down z\n";
    std::ofstream(at("wait.txt")) << "0.1 key down z\n0.2 wait scene nowhere\n";
    struct Case {
        const char* what;
        std::string script, events, screenshot;
        const char* says;
    };
    // Each row sets just one of the three paths, so the message can only be about that one. The
    // expected texts are fragments, looked for anywhere in the error.
    for (const Case& c : {
             Case{"script fifo with no writer", at("fifo"), "", "", "a pipe"},
             Case{"script folder", dir.string(), "", "", "a folder"},
             Case{"script missing", at("none.txt"), "", "", "No such file"},
             Case{"script waits for a scene that is not there", at("wait.txt"), "", "",
                  "line 2: no scene is called 'nowhere'"},
             Case{"events fifo with no reader", "", at("fifo"), "", "nobody reads"},
             Case{"events folder", "", dir.string(), "", "directory"},
             Case{"events device", "", "/dev/full", "", "a device"},
             Case{"events folder missing", "", at("no/ev.jsonl"), "", "No such file"},
             Case{"screenshot folder", "", "", dir.string(), "folder"},
             Case{"screenshot folder missing", "", "", at("no/shot.png"), "does not exist"},
         }) {
        SCOPED_TRACE(c.what);
        Application app;
        addScene(app);
        AppOptions o = headless(3);
        o.scriptFile = c.script;
        o.eventsFile = c.events;
        // A screenshot needs rendering, but the path is checked before any window opens.
        o.screenshotFile = c.screenshot;
        std::string err;
        EXPECT_FALSE(app.init(o, err));
        // Tells a refusal of what the user passed in from other reasons for init to fail.
        EXPECT_TRUE(app.badInput());
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
    // The refused ones created nothing.
    EXPECT_FALSE(fs::exists(at("no")));
}

TEST_F(AppFiles, ARunWhoseEventsCannotBeWrittenEndsWithAnErrorAndOneLine) {
    Application app;
    addScene(app);
    // Opening /dev/full for writing works, but each write to it fails with "No space left on
    // device". That gives a full disk without having to fill one.
    int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    std::string err;
    // Started without an events file, because init refuses a device as one. The log is added by
    // hand afterwards.
    ASSERT_TRUE(app.init(headless(5), err)) << err;
    // A full disk under an accepted file: the log writes to /dev/full.
    auto& log = app.engine().addSystem<EventLog>(full, "'events.jsonl'");
    LogCapture capture;
    // Three events are written to the full device, yet one error line is expected below: the
    // failure is reported once, not per event.
    for (int i = 0; i < 3; ++i) log.write("hit", {EventLog::num("damage", i)});
    EXPECT_EQ(app.run(), 1);
    EXPECT_TRUE(log.failed());
    EXPECT_EQ(capture.count(LogLevel::Error), 1);
    EXPECT_EQ(capture.count("No space left on device"), 1);
}

TEST_F(AppFiles, AReaderThatGoesAwayEndsTheRunCleanly) {
    ASSERT_EQ(mkfifo(at("events").c_str(), 0600), 0);
    // The reader must be open before init, which refuses a pipe that nobody reads. O_NONBLOCK lets
    // this open return at once instead of waiting for a writer.
    int reader = ::open(at("events").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Application app;
    addScene(app);
    // Far more frames than the test would wait for, so a frame count of at most 2 shows that the
    // lost reader ended the run.
    AppOptions o = headless(100000);
    o.eventsFile = at("events");
    std::string err;
    ASSERT_TRUE(app.init(o, err)) << err;
    ::close(reader);
    LogCapture capture;
    // The scene event meets a closed pipe: no SIGPIPE death, no error, the run stops.
    EXPECT_EQ(app.run(), 0);
    EXPECT_LE(app.engine().time().frameCount, 2);
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    ASSERT_NE(app.engine().system<EventLog>(), nullptr);
    EXPECT_TRUE(app.engine().system<EventLog>()->readerGone());
}

TEST_F(AppFiles, AScreenshotThatCannotBeWrittenIsAnErrorWithTheReason) {
    Application app;
    addScene(app);
    // Not headless, since a screenshot needs rendering. The small window keeps the picture cheap.
    AppOptions o;
    o.frames = 2;
    o.width = 64;
    o.height = 48;
    o.settingsPath = at("settings.txt");
    // Unlike the folders refused earlier, this path passes init and fails only when the picture is
    // written, so the error shows in run's exit code.
    o.screenshotFile = "/dev/full";
    std::string err;
    if (!app.init(o, err)) GTEST_SKIP() << "no window could be opened here: " << err;
    LogCapture capture;
    EXPECT_EQ(app.run(), 1);
    EXPECT_EQ(capture.count("No space left on device"), 1);
}

// A full disk: the picture already there stays whole, and a new one is not left empty or cut.
TEST_F(AppFiles, AScreenshotOnAFullDiskKeepsTheOldPictureAndLeavesNothingBehind) {
    test::SmallDisk disk;
    if (!disk.ok()) GTEST_SKIP() << "needs root to mount a small tmpfs";
    const std::string old = "an older picture, whole";
    // Written before the disk is filled. The temporary stream closes at the end of the statement,
    // so the text is in the file by then.
    std::ofstream(disk.file("old.png")) << old;
    disk.fill();
    // The first name has a picture to lose, the second has none. Both runs must fail in the same
    // way.
    for (const char* name : {"old.png", "new.png"}) {
        SCOPED_TRACE(name);
        Application app;
        addScene(app);
        AppOptions o;
        o.frames = 2;
        o.width = 64;
        o.height = 48;
        o.settingsPath = at("settings.txt");
        o.screenshotFile = disk.file(name);
        std::string err;
        if (!app.init(o, err)) GTEST_SKIP() << "no window could be opened here: " << err;
        LogCapture capture;
        EXPECT_EQ(app.run(), 1);
        EXPECT_EQ(capture.count("No space left on device"), 1);
    }
    std::ifstream in(disk.file("old.png"));
    // Compares the whole content, so a file emptied or cut short before the failed write would be
    // noticed.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(fs::path(disk.file("old.png")).parent_path()))
        names.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted before comparing. The exact list
    // rules out both a partial new.png and a leftover temporary file.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"filler", "old.png"}));
}

// A settings path whose folder is missing is refused before the run with the folder's name; a
// folder that cannot be written gives one warning and the run goes on.
TEST_F(AppFiles, TheSettingsFolderIsCheckedBeforeTheRun) {
    fs::create_directories(at("folder"));
    // A relative link target is resolved from the link's own folder, so this points into a folder
    // "gone" that does not exist. The message must name that folder, not the one holding the link.
    fs::create_symlink("gone/settings.txt", at("dangling.txt"));
    struct Case {
        const char* what;
        std::string path;
        const char* says;
    };
    for (const Case& c : {
             Case{"folder missing", at("nowhere/settings.txt"), "nowhere' does not exist"},
             Case{"a file as folder", at("settings.txt") + "/s.txt", "is not a folder"},
             Case{"the path a folder", at("folder"), "is a folder"},
             Case{"a link into a missing folder", at("dangling.txt"), "gone' does not exist"},
         }) {
        SCOPED_TRACE(c.what);
        // Written anew for every row, so that the row using settings.txt as a folder finds a
        // regular file there.
        std::ofstream(at("settings.txt")) << "ringside-settings 1\nend\n";
        Application app;
        addScene(app);
        AppOptions o = headless(1);
        o.settingsPath = c.path;
        std::string err;
        EXPECT_FALSE(app.init(o, err));
        EXPECT_TRUE(app.badInput());
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
    test::SmallDisk disk;
    // A read-only mount is used instead of folder permissions because root, needed for mounting,
    // is not stopped by permission bits.
    if (!disk.ok() || !disk.makeReadOnly()) GTEST_SKIP() << "needs root for a read-only tmpfs";
    Application app;
    addScene(app);
    AppOptions o = headless(1);
    o.settingsPath = disk.file("settings.txt");
    // Starts before init here, because the warning that settings will not be kept is logged during
    // init.
    LogCapture capture;
    std::string err;
    ASSERT_TRUE(app.init(o, err)) << err;
    EXPECT_EQ(capture.count("will not be kept after this run"), 1);
    // Two changes, so that a save failure reported for each write would give two lines instead of
    // one.
    app.engine().prefs().setInt("a", 1);
    app.engine().prefs().setInt("b", 2);
    // Settings that cannot be saved do not count as a failed run.
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(capture.count("could not save"), 1);  // told once, not at every write
}
