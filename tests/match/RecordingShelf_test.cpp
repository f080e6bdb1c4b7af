/*
 * Saves small numbered matches through a shelf in a fresh temp directory, then checks which
 * recordings are left, in what order and under what names. A match carries its number as the seed,
 * so reading the files back shows which ones survived without relying on their names. The save
 * time is passed in by the test, which makes names and clock jumps repeatable.
 */
#include "match/RecordingShelf.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "match/RecordingFile.hpp"
#include "match/RecordingSamples.hpp"

using namespace rs;
namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

namespace {

// Gives each test its own directory. The recordings folder is only named here, not created, so a
// test can start with it missing, already filled or blocked by a file.
struct Shelf : ::testing::Test {
    fs::path dir;
    std::string folder;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "rs_shelf_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        folder = RecordingShelf::folderBeside((dir / "settings.txt").string());
    }
    void TearDown() override { fs::remove_all(dir); }

    // The match numbered n: its seed tells the recordings apart once read back.
    static MatchRecording match(uint64_t n) {
        RecordingHeader h = test::sampleHeader();
        h.seed = n;
        MatchRecording rec(h);
        rec.append({}, {true, false, false, false}, 50);
        return rec;
    }
    static uint64_t seedOf(const std::string& path) {
        auto r = recording_file::load(path);
        EXPECT_TRUE(r.ok()) << r.message;
        // No test numbers a match with the largest 64-bit value, so a file that fails to load
        // can't pass for an expected one.
        return r.ok() ? r.recording->header().seed : ~0ull;
    }
    std::vector<uint64_t> seedsNewestFirst(const RecordingShelf& shelf) const {
        std::vector<uint64_t> out;
        for (const auto& p : shelf.list()) out.push_back(seedOf(p));
        return out;
    }
    // Names everything in the folder, including what list() leaves out. A set is used because
    // directory order is unspecified.
    std::set<std::string> files() const {
        std::set<std::string> out;
        for (auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
        return out;
    }
};

const Clock::time_point kNoon = Clock::from_time_t(1798286400);  // 2026-12-26 12:00:00 UTC

}  // namespace

TEST_F(Shelf, KeepsTheLastTwentyNewestFirstAndRemovesTheOldest) {
    RecordingShelf shelf(folder);
    EXPECT_EQ(folder, (dir / "recordings").string());
    EXPECT_TRUE(shelf.list().empty());  // no folder yet
    // Matches a few minutes apart, and some saved within the same second.
    for (uint64_t n = 1; n <= 25; ++n) {
        // Integer division groups the matches: 1 and 2 share noon, 3 to 5 share 12:04, and 24 and
        // 25 share 12:32.
        auto when = kNoon + std::chrono::minutes(n / 3 * 4);
        std::string error;
        auto path = shelf.save(match(n), when, error);
        ASSERT_TRUE(path) << error;
        EXPECT_EQ(shelf.list().front(), *path);
    }
    std::vector<uint64_t> expected;
    // Twenty of the 25 remain, so matches 1 to 5 must have been removed.
    for (uint64_t n = 25; n >= 6; --n) expected.push_back(n);
    EXPECT_EQ(seedsNewestFirst(shelf), expected);
    EXPECT_EQ(fs::path(shelf.list().front()).filename(), "match-20261226-123200-001.rsrec");
}

// A clock set back must not file the new match among the old ones, where it would be the
// first to go.
TEST_F(Shelf, AClockSetBackStillFilesTheNewMatchAsNewest) {
    RecordingShelf shelf(folder, 3);
    std::string error;
    for (uint64_t n = 1; n <= 3; ++n) ASSERT_TRUE(shelf.save(match(n), kNoon, error)) << error;
    // By its own clock this match would be named for 25 December and sort below the other three.
    // It must still lead the list, and the limit of 3 then drops match 1.
    ASSERT_TRUE(shelf.save(match(4), kNoon - std::chrono::hours(24), error)) << error;
    EXPECT_EQ(seedsNewestFirst(shelf), (std::vector<uint64_t>{4, 3, 2}));
}

// The shelf counts and removes its own files only; a killed save's old temp file goes.
TEST_F(Shelf, LeavesOtherFilesAloneAndClearsOldTempsOfKilledSaves) {
    fs::create_directories(folder);
    const std::string mine = "match-20261226-110000-000.rsrec";
    for (std::string n : {"notes.txt", "match-2026.rsrec", "match-20261226-110000-000.rsrec.bak",
                          "match-20261226-110000-000.rsrec.tmp.a1B2c3",
                          "match-20261226-110000-001.rsrec.tmp.Young1"})
        std::ofstream(fs::path(folder) / n) << "x";
    // This folder has a valid recording name that sorts before both saves, so counting it would
    // upset the limit of 1. It must be neither listed nor removed.
    fs::create_directory(fs::path(folder) / "match-20261226-100000-000.rsrec");  // a folder
    // The killed save's temp file was last written an hour ago.
    timespec old[2];
    clock_gettime(CLOCK_REALTIME, &old[0]);
    old[0].tv_sec -= 3600;
    old[1] = old[0];
    ASSERT_EQ(utimensat(AT_FDCWD, (fs::path(folder) / (mine + ".tmp.a1B2c3")).c_str(), old, 0), 0);

    RecordingShelf shelf(folder, 1);
    std::string error;
    ASSERT_TRUE(shelf.save(match(1), kNoon, error)) << error;
    // Both saves fall in the same second, so this one becomes 120000-001 and pushes out
    // 120000-000.
    ASSERT_TRUE(shelf.save(match(2), kNoon, error)) << error;
    EXPECT_EQ(seedsNewestFirst(shelf), std::vector<uint64_t>{2});
    EXPECT_EQ(files(), (std::set<std::string>{
                           "notes.txt", "match-2026.rsrec", "match-20261226-110000-000.rsrec.bak",
                           "match-20261226-110000-001.rsrec.tmp.Young1",
                           "match-20261226-100000-000.rsrec", "match-20261226-120000-001.rsrec"}));
}

TEST_F(Shelf, AFolderThatCannotBeMadeFailsTheSaveWithTheReason) {
    std::ofstream((dir / "recordings").string()) << "a file where the folder should be";
    RecordingShelf shelf(folder);
    std::string error;
    EXPECT_FALSE(shelf.save(match(1), kNoon, error));
    EXPECT_NE(error.find("recordings"), std::string::npos) << error;
}

TEST(RecordingShelfNames, OnlyTheShelfsOwnNamingCounts) {
    struct Case {
        const char* name;
        bool ours;
    };
    // Each refused name breaks one thing: a fourth counter digit, a letter in the date, an
    // underscore for the hyphen, a wrong ending, a capital M, or no text at all.
    for (const Case& c : {Case{"match-20261226-081500-000.rsrec", true},
                          Case{"match-20261226-081500-999.rsrec", true},
                          Case{"match-20261226-081500-0000.rsrec", false},
                          Case{"match-2026122a-081500-000.rsrec", false},
                          Case{"match-20261226_081500-000.rsrec", false},
                          Case{"match-20261226-081500-000.rsrex", false},
                          Case{"Match-20261226-081500-000.rsrec", false}, Case{"", false}}) {
        EXPECT_EQ(RecordingShelf::isRecordingName(c.name), c.ours) << c.name;
    }
    // The counter is padded to three digits, 7 giving 007, and the time is written in UTC.
    EXPECT_EQ(RecordingShelf::nameFor(Clock::from_time_t(1798286400), 7),
              "match-20261226-120000-007.rsrec");
}
