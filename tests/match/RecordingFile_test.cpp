/*
 * Checks that recordings survive the trip to bytes and back, and that damaged input is refused
 * with a named reason. Sample matches go through the encoder first, while FileBytes lays out a
 * small file by hand, so a mistake shared by encoder and decoder can still show. The damage tests
 * start from a FileBytes the decoder accepts; its checksum follows the changed bytes unless a case
 * pins it, so the decoder meets the damage itself and not just a wrong checksum. Tests that touch
 * the disk work in a TempDir, which deletes itself at the end of its scope.
 */
#include "match/RecordingFile.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "match/RecordingSamples.hpp"

using namespace rs;
using recording_file::Refusal;

namespace {

// A recording file put together byte by byte as docs/recording-format.md lays it out, with
// no help from the writer, so each field can be set to what a damaged or hostile file holds.
struct FileBytes {
    struct Run {
        uint8_t bits;
        // Kept as raw bytes rather than a number so a case can store an encoding that len() never
        // produces.
        std::string length;  // the length field as stored
    };
    struct Mark {
        uint32_t step;
        // A plain byte, not the enum, so kinds the format does not know can be stored.
        uint8_t kind;
        uint32_t payload;
    };

    // The defaults together form a file the decoder accepts, 106 bytes long; keep them valid,
    // since the refusal cases rely on their own change being the only thing wrong. A string of any
    // length fits here, so a case can also put other text at the front.
    std::string magic = "RSRC";
    uint16_t version = 1;
    std::string buildId = "b1", platform = "linux-x86_64";
    uint64_t seed = 99;
    uint8_t mode = 2, botLevel = 0;
    float speed = 1, mass = 3;
    uint32_t steps = 300;
    // Run lengths must add up to steps on each side: 100 + 12 + 188 = 300 here, and blue holds one
    // command for all 300. Neighbouring runs must also differ in their bits.
    std::vector<Run> red = {{0, len(100)}, {4, len(12)}, {0, len(188)}};
    std::vector<Run> blue = {{1, len(300)}};
    // Kind 3 starts a round and carries its number, 1 is a pause and carries 0, 4 carries a speed
    // as float bits. Three marks share step 150, which is allowed; only a step lower than the one
    // before breaks the order.
    std::vector<Mark> marks = {{0, 3, 0}, {150, 1, 0}, {150, 4, bits(2.0f)}, {150, 2, 0}};
    // Left empty, these are filled in from the real contents. Set, they are written as given while
    // the runs and marks stay as they are, which is how a count comes to promise more than the
    // file holds.
    std::optional<uint32_t> redCount, blueCount, markCount, checksum;
    std::string trailing;

    // Seven bits per byte, lowest first, with the top bit set on every byte but the last. 300
    // becomes AC 02: 300 & 7F is 2C, plus the top bit gives AC, and 300 >> 7 leaves 2. Zero still
    // takes one byte.
    static std::string len(uint32_t n) {
        std::string s;
        for (; n >= 0x80; n >>= 7) s += static_cast<char>((n & 0x7F) | 0x80);
        return s + static_cast<char>(n);
    }
    // Copies the bit pattern instead of converting the value, so 2.0f gives 0x40000000 and a NaN
    // can be stored too. memcpy does this without breaking the aliasing rules a pointer cast
    // would.
    static uint32_t bits(float f) {
        uint32_t b;
        std::memcpy(&b, &f, 4);
        return b;
    }

    std::string bytes() const {
        std::string o = magic;
        // Writes the low n bytes of v, lowest byte first, whatever the byte order of the machine:
        // 300 in 4 bytes is 2C 01 00 00.
        auto put = [&](uint64_t v, int n) {
            for (int i = 0; i < n; ++i) o += static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        put(version, 2);
        // One length byte, then the characters with no terminator. A length of 65 still fits the
        // byte, so the over-long build id reaches the decoder intact and is refused for its
        // length.
        put(buildId.size(), 1);
        o += buildId;
        put(platform.size(), 1);
        o += platform;
        put(seed, 8);
        put(mode, 1);
        put(botLevel, 1);
        put(bits(speed), 4);
        put(bits(mass), 4);
        put(steps, 4);
        for (auto [runs, count] : {std::pair{&red, redCount}, std::pair{&blue, blueCount}}) {
            put(count.value_or(static_cast<uint32_t>(runs->size())), 4);
            for (const Run& r : *runs) {
                put(r.bits, 1);
                o += r.length;
            }
        }
        put(markCount.value_or(static_cast<uint32_t>(marks.size())), 4);
        for (const Mark& m : marks) {
            put(m.step, 4);
            put(m.kind, 1);
            put(m.payload, 4);
        }
        // Covers everything written so far, the magic included. It has to come after the last mark
        // and before the trailing bytes, which it does not cover.
        put(checksum.value_or(recording_file::crc32(o)), 4);
        return o + trailing;
    }
};

// Owns a fresh folder for one scope and removes it with everything inside. The folder must be
// writable again by the time the destructor runs, or its files cannot be deleted.
struct TempDir {
    std::string path;
    TempDir() {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/rs_recfile_XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    // The order of directory entries is unspecified, so compare the result directly only when at
    // most one file is expected; sort it first otherwise.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(path))
            out.push_back(e.path().filename().string());
        return out;
    }
};

// Reads in binary, in blocks of up to 4096 bytes, until fread returns 0. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string readWhole(const std::string& path) {
    std::string out;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

}  // namespace

// A whole match with its rounds, pauses and settings changes reads back as it was, and
// writes back byte for byte.
TEST(RecordingFile, AMatchReadsBackWholeAndWritesBackTheSameBytes) {
    for (auto pace : {test::kFighting, test::kMashing}) {
        test::SampleMatch m = test::sampleMatch(20 * 60, pace);
        std::string bytes = recording_file::encode(m.recording);
        ASSERT_FALSE(bytes.empty());
        recording_file::ReadResult r = recording_file::decode(bytes);
        ASSERT_TRUE(r.ok()) << r.message;
        EXPECT_EQ(*r.recording, m.recording);
        EXPECT_EQ(r.recording->header(), test::sampleHeader());
        // Compares with the commands noted down while the match was made, not with the recording's
        // own runs, so a mistake in how append merges steps into runs would show here even though
        // the two recordings are equal.
        for (uint32_t s = 0; s < r.recording->stepCount(); ++s) {
            ASSERT_EQ(r.recording->commandAt(Side::Red, s), m.steps[s].first);
            ASSERT_EQ(r.recording->commandAt(Side::Blue, s), m.steps[s].second);
        }
        EXPECT_EQ(recording_file::encode(*r.recording), bytes);
        // Uses capacity rather than size, so room the vectors reserved but do not use is counted
        // as well. The figures are only printed; no check depends on them.
        size_t memory =
            (m.recording.runs(Side::Red).capacity() + m.recording.runs(Side::Blue).capacity()) *
            sizeof(CommandRun);
        std::printf(
            "[ size     ] 20 min (%u steps), %s hands: %zu runs, file %zu bytes, "
            "runs in memory %zu bytes\n",
            m.recording.stepCount(), pace.heldMax > 10 ? "fighting" : "mashing",
            m.recording.runs(Side::Red).size() + m.recording.runs(Side::Blue).size(), bytes.size(),
            memory);
    }
}

// The largest recording the game can make is one the reader takes: the limits of the two
// agree.
TEST(RecordingFile, TheLargestRecordingReadsBack) {
    MatchRecording rec(test::sampleHeader());
    // The two commands are opposites in all four controls, and the sides swap them every step. No
    // step repeats the one before, so each run is one step long and the run count is as high as
    // the step count allows.
    FighterCommand a{true, false, false, true}, b{false, true, true, false};
    for (uint32_t s = 0; s < MatchRecording::kMaxSteps; ++s) {
        // Adds one mark before each step until the limit is reached, which keeps the marks in step
        // order.
        if (rec.marks().size() < MatchRecording::kMaxMarks) rec.markPause();
        rec.append(s % 2 ? a : b, s % 2 ? b : a);
    }
    ASSERT_EQ(rec.marks().size(), MatchRecording::kMaxMarks);
    std::string bytes = recording_file::encode(rec);
    EXPECT_LT(bytes.size(), recording_file::kMaxFileBytes);
    recording_file::ReadResult r = recording_file::decode(bytes);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(*r.recording, rec);
}

// Each way a file can be damaged or forged is refused with its own reason, never taken.
TEST(RecordingFile, DamagedOrForgedFilesAreRefusedWithTheirReason) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const uint32_t maxSteps = MatchRecording::kMaxSteps;
    struct Case {
        const char* what;
        // Applied to a fresh FileBytes for each case, so changes do not carry over from one to the
        // next.
        std::function<void(FileBytes&)> change;
        Refusal why;
    };
    using F = FileBytes;
    const std::vector<Case> cases = {
        {"the file as written", [](F&) {}, Refusal::None},
        {"a mark after the last step's commands",
         [](F& f) {
             // Step 300 is one past the last command, 299, and is still accepted: a mark may stand
             // at the very end. Step 301 is refused in a later case.
             f.marks.push_back({300, 1, 0});
         },
         Refusal::None},
        {"wrong magic", [](F& f) { f.magic = "RSRX"; }, Refusal::WrongMagic},
        {"a text file", [](F& f) { f.magic = "ringside-settings 1\n"; }, Refusal::WrongMagic},
        {"a later version", [](F& f) { f.version = 2; }, Refusal::UnknownVersion},
        {"version 0", [](F& f) { f.version = 0; }, Refusal::UnknownVersion},
        {"a build id of 65 characters", [](F& f) { f.buildId.assign(65, 'x'); },
         Refusal::BadHeader},
        {"a platform with a newline", [](F& f) { f.platform = "linux\n"; }, Refusal::BadHeader},
        {"mode 0", [](F& f) { f.mode = 0; }, Refusal::BadHeader},
        {"mode 3", [](F& f) { f.mode = 3; }, Refusal::BadHeader},
        {"bot level 3", [](F& f) { f.botLevel = 3; }, Refusal::BadHeader},
        {"a NaN speed", [nan](F& f) { f.speed = nan; }, Refusal::BadHeader},
        {"a mass of 0", [](F& f) { f.mass = 0; }, Refusal::BadHeader},
        {"a negative speed", [](F& f) { f.speed = -1; }, Refusal::BadHeader},
        {"steps past the limit", [=](F& f) { f.steps = maxSteps + 1; }, Refusal::HugeCount},
        {"4 billion steps", [](F& f) { f.steps = 0xFFFFFFFF; }, Refusal::HugeCount},
        {"more runs than steps", [](F& f) { f.redCount = 301; }, Refusal::HugeCount},
        {"4 billion runs", [](F& f) { f.blueCount = 0xFFFFFFFF; }, Refusal::HugeCount},
        {"a million runs in a few bytes",
         [=](F& f) {
             // Both numbers are within their limits, and the run count does not exceed the steps,
             // so neither counts as huge. What gives the file away is that too few bytes follow
             // for that many runs.
             f.steps = maxSteps;
             f.redCount = maxSteps;
         },
         Refusal::CutShort},
        {"marks past the limit", [](F& f) { f.markCount = MatchRecording::kMaxMarks + 1; },
         Refusal::HugeCount},
        {"4 billion marks", [](F& f) { f.markCount = 0xFFFFFFFF; }, Refusal::HugeCount},
        {"65536 marks in a few bytes", [](F& f) { f.markCount = MatchRecording::kMaxMarks; },
         Refusal::CutShort},
        {"a seventh command bit", [](F& f) { f.red[1].bits = 0x44; }, Refusal::BadCommandBits},
        {"every bit set", [](F& f) { f.blue[0].bits = 0xFF; }, Refusal::BadCommandBits},
        {"a run of no steps",
         [](F& f) {
             // Bits 8 differ from the 0 before and the 4 after, and the lengths still add up to
             // 300, so only the zero length is wrong.
             f.red.insert(f.red.begin() + 1, {8, F::len(0)});
         },
         Refusal::BadRun},
        {"a padded length", [](F& f) { f.red[1].length = "\x8C\x00"; }, Refusal::BadRun},
        {"a length of 4 bytes", [](F& f) { f.blue[0].length = "\xAC\x82\x80\x00"; },
         Refusal::BadRun},
        {"a run repeating the one before",
         [](F& f) {
             // 100 + 200 still makes 300; the fault is that two neighbours hold the same bits,
             // where a single run of 300 would say the same.
             f.red = {{0, F::len(100)}, {0, F::len(200)}};
         },
         Refusal::BadRun},
        {"runs past the end", [](F& f) { f.red[2].length = F::len(189); },
         Refusal::CommandsPastEnd},
        {"a run far past the end", [](F& f) { f.blue[0].length = F::len(maxSteps); },
         Refusal::CommandsPastEnd},
        {"runs short of the end", [](F& f) { f.blue[0].length = F::len(299); },
         Refusal::CommandsMissing},
        {"no runs for the steps", [](F& f) { f.blue.clear(); }, Refusal::CommandsMissing},
        {"an unknown mark", [](F& f) { f.marks[1].kind = 9; }, Refusal::BadMark},
        {"a mark of kind 0", [](F& f) { f.marks[1].kind = 0; }, Refusal::BadMark},
        {"a value on a pause", [](F& f) { f.marks[1].payload = 1; }, Refusal::BadMark},
        {"a NaN speed mark", [nan](F& f) { f.marks[2].payload = F::bits(nan); }, Refusal::BadMark},
        {"a round past the limit", [](F& f) { f.marks[0].payload = 5000; }, Refusal::BadMark},
        {"a mark before the one before it", [](F& f) { f.marks[3].step = 149; },
         Refusal::MarksOutOfOrder},
        {"a round not after the last",
         [](F& f) {
             // Step 200 comes properly after 150, but round 0 has already started at step 0, so it
             // is the round number that is out of order.
             f.marks.push_back({200, 3, 0});
         },
         Refusal::MarksOutOfOrder},
        {"a mark past the end",
         [](F& f) {
             // One step beyond the latest place a mark may stand in a file of 300 steps.
             f.marks.push_back({301, 1, 0});
         },
         Refusal::MarkPastEnd},
        {"a flipped checksum",
         [](F& f) {
             // Takes the checksum of an untouched file, without its own last 4 bytes, and flips
             // one bit of it. The contents stay valid.
             std::string b = F().bytes();
             f.checksum = recording_file::crc32(b.substr(0, b.size() - 4)) ^ 1;
         },
         Refusal::ChecksumMismatch},
        {"a command changed under the old checksum",
         [](F& f) {
             F before;
             std::string b = before.bytes();
             f.checksum = recording_file::crc32(b.substr(0, b.size() - 4));
             // 6 is a valid command and differs from the 0 on both sides of it, so nothing but the
             // pinned checksum can reveal the change.
             f.red[1].bits = 6;
         },
         Refusal::ChecksumMismatch},
        {"the seed changed under the old checksum",
         [](F& f) {
             std::string b = F().bytes();
             f.checksum = recording_file::crc32(b.substr(0, b.size() - 4));
             f.seed = 100;
         },
         Refusal::ChecksumMismatch},
        {"a byte after the checksum", [](F& f) { f.trailing = std::string(1, '\0'); },
         Refusal::TrailingBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileBytes f;
        c.change(f);
        recording_file::ReadResult r = recording_file::decode(f.bytes());
        EXPECT_EQ(r.refusal, c.why) << r.message;
        EXPECT_EQ(r.recording.has_value(), c.why == Refusal::None);
        if (c.why != Refusal::None) {
            // One line, naming the reason.
            EXPECT_NE(r.message.find(recording_file::refusalName(c.why)), std::string::npos)
                << r.message;
            EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
        }
    }
}

// A file cut short anywhere, as a full disk or an interrupted copy leaves it, is refused
// as cut short; any one byte changed is refused (CRC-32 sees every change of a byte).
TEST(RecordingFile, EveryCutAndEveryChangedByteIsRefused) {
    const std::string whole = FileBytes().bytes();
    ASSERT_TRUE(recording_file::decode(whole).ok());
    // Tries every proper prefix, from the empty file to one lacking only the last checksum byte.
    for (size_t n = 0; n < whole.size(); ++n) {
        recording_file::ReadResult r = recording_file::decode(whole.substr(0, n));
        ASSERT_EQ(r.refusal, Refusal::CutShort) << "cut at " << n << ": " << r.message;
    }
    for (size_t i = 0; i < whole.size(); ++i) {
        // None of these masks is zero, so the byte really changes each time. Only the refusal is
        // checked, not its reason, since that depends on which field the byte belongs to.
        for (uint8_t flip : {0x01, 0x10, 0x80, 0xFF}) {
            std::string b = whole;
            b[i] = static_cast<char>(b[i] ^ flip);
            ASSERT_FALSE(recording_file::decode(b).ok()) << "byte " << i << " ^ " << int(flip);
        }
    }
}

TEST(RecordingFile, ARecordingWithABadHeaderIsNotWritten) {
    MatchRecording rec(test::sampleHeader());
    // Shows that the plain sample header can be written even with no steps, so the empty results
    // below come from the header change alone.
    EXPECT_FALSE(recording_file::encode(rec).empty());
    for (auto change : std::vector<std::function<void(RecordingHeader&)>>{
             [](RecordingHeader& h) { h.buildId = std::string(65, 'b'); },
             [](RecordingHeader& h) { h.platform = "tab\there"; },
             [](RecordingHeader& h) { h.mode = static_cast<RecordingHeader::Mode>(0); },
             [](RecordingHeader& h) { h.botLevel = static_cast<RecordingHeader::BotLevel>(3); },
             [](RecordingHeader& h) { h.gameSpeed = 0; },
             [](RecordingHeader& h) { h.characterMass = std::nanf(""); },
         }) {
        RecordingHeader h = test::sampleHeader();
        change(h);
        EXPECT_TRUE(recording_file::encode(MatchRecording(h)).empty());
        TempDir dir;
        std::string error;
        EXPECT_FALSE(recording_file::save(dir.path + "/r.rsrec", MatchRecording(h), error));
        // The folder must hold nothing at all, neither an empty recording nor a leftover temp
        // file.
        EXPECT_TRUE(dir.names().empty());
    }
}

TEST(RecordingFile, SavedFilesLoadAndUnreadableOnesAreRefusedAsSuch) {
    TempDir dir;
    test::SampleMatch m = test::sampleMatch(60);
    std::string path = dir.path + "/match.rsrec", error;
    ASSERT_TRUE(recording_file::save(path, m.recording, error)) << error;
    recording_file::ReadResult r = recording_file::load(path);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(*r.recording, m.recording);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"match.rsrec"});

    EXPECT_EQ(recording_file::load(dir.path + "/none.rsrec").refusal, Refusal::CannotRead);
    EXPECT_EQ(recording_file::load(dir.path).refusal, Refusal::CannotRead);
    std::string fifo = dir.path + "/fifo";
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    // A load that simply opened the path would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(recording_file::load(fifo).refusal, Refusal::CannotRead);
    std::string big = dir.path + "/big.rsrec";
    {
        FILE* f = std::fopen(big.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // Seeking to the limit and writing one byte makes a file of kMaxFileBytes + 1 bytes, one
        // too many, without writing out all the bytes before it.
        ASSERT_EQ(std::fseek(f, static_cast<long>(recording_file::kMaxFileBytes), SEEK_SET), 0);
        std::fputc(0, f);
        std::fclose(f);
    }
    EXPECT_EQ(recording_file::load(big).refusal, Refusal::TooLarge);
}

// A save that fails half-way (the file-size limit gives the failed write a full disk would,
// and holds even for root) or cannot start (a folder that cannot be written) leaves the old
// recording whole and no temp file behind.
TEST(RecordingFile, AFailedSaveLeavesTheOldFileAndNoTemp) {
    test::SampleMatch old = test::sampleMatch(30), bigger = test::sampleMatch(600);
    struct Case {
        const char* what;
        std::function<void(const std::string&path)> prepare, undo;
    };
    for (const Case& c : {
             Case{"the disk fills up",
                  [](const std::string&) {
                      // Going over the size limit raises SIGXFSZ, which ends the process by
                      // default. With it ignored, the write returns an error that save can report.
                      std::signal(SIGXFSZ, SIG_IGN);
                      rlimit lim{4096, RLIM_INFINITY};
                      getrlimit(RLIMIT_FSIZE, &lim);
                      // Lowers only the soft limit. The hard one stays, because a process without
                      // privileges could not raise it again in undo.
                      lim.rlim_cur = 4096;
                      setrlimit(RLIMIT_FSIZE, &lim);
                  },
                  [](const std::string&) {
                      rlimit lim{};
                      getrlimit(RLIMIT_FSIZE, &lim);
                      lim.rlim_cur = lim.rlim_max;
                      setrlimit(RLIMIT_FSIZE, &lim);
                      std::signal(SIGXFSZ, SIG_DFL);
                  }},
             Case{"the folder cannot be written",
                  [](const std::string& path) {
                      // Leaves the owner read and search rights but no write right, so no new file
                      // can be created next to the recording.
                      chmod(std::filesystem::path(path).parent_path().c_str(), 0500);
                  },
                  [](const std::string& path) {
                      chmod(std::filesystem::path(path).parent_path().c_str(), 0700);
                  }},
         }) {
        SCOPED_TRACE(c.what);
        // Root writes into any folder: only the file-size limit stops it.
        if (std::string(c.what) == "the folder cannot be written" && geteuid() == 0) {
            std::printf("[ skipped  ] %s: running as root\n", c.what);
            continue;
        }
        TempDir dir;
        std::string path = dir.path + "/match.rsrec", error;
        ASSERT_TRUE(recording_file::save(path, old.recording, error)) << error;
        const std::string before = readWhole(path);
        // Together these two checks make sure the 4096-byte limit falls between the sizes: the old
        // recording fits under it, and the bigger one cannot be written whole.
        ASSERT_LT(before.size(), 4096u);
        ASSERT_GT(recording_file::encode(bigger.recording).size(), 4096u);
        c.prepare(path);
        // The result is kept until undo has run, because the limit applies to the whole process
        // and would also hit test output going to a file, and a read-only folder would defeat the
        // cleanup.
        bool saved = recording_file::save(path, bigger.recording, error);
        c.undo(path);
        EXPECT_FALSE(saved);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(readWhole(path), before);
        EXPECT_EQ(dir.names(), std::vector<std::string>{"match.rsrec"});
    }
}

TEST(RecordingFile, AnotherBuildOrPlatformIsWarnedOfOnly) {
    RecordingHeader h = test::sampleHeader();
    EXPECT_FALSE(recording_file::compatibilityWarning(h, h.buildId, h.platform));
    // The first pair differs from the sample header only in the build, the second only in the
    // platform, so each difference has to raise the warning by itself.
    for (auto [build, platform] :
         {std::pair{"0.9.1", "linux-x86_64"}, std::pair{"0.9.0-test", "web-wasm32"}}) {
        auto w = recording_file::compatibilityWarning(h, build, platform);
        ASSERT_TRUE(w);
        EXPECT_NE(w->find("may not repeat exactly"), std::string::npos) << *w;
    }
    EXPECT_EQ(recording_file::thisPlatform().find("linux-"), 0u);
}

// The checksum is the CRC-32 every zip tool computes: the standard check value.
TEST(RecordingFile, ChecksumIsTheStandardCrc32) {
    EXPECT_EQ(recording_file::crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(recording_file::crc32(""), 0u);
}

// The example in docs/recording-format.md is a file this reader takes, holding what the
// page says it holds.
TEST(RecordingFile, TheDocumentedExampleReadsAsDescribed) {
    std::ifstream in(std::string(RS_SOURCE_DIR) + "/docs/recording-format.md");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Finds the first plain code fence after the heading. If the page cannot be opened, doc is
    // empty and both searches return npos, which the next check catches.
    size_t start = doc.find("```\n", doc.find("## Example"));
    ASSERT_NE(start, std::string::npos);
    // Skips the 4 characters of the opening fence and its newline, then takes the text up to the
    // closing fence: with fences at 100 and 160 that is 56 characters from 104.
    std::istringstream hex(doc.substr(start + 4, doc.find("```", start + 4) - start - 4));
    std::string bytes, token;
    // Reads hex bytes separated by white space and stops at the first token that begins with a
    // parenthesis, or at the end of the block.
    while (hex >> token && token[0] != '(')
        bytes += static_cast<char>(std::stoi(token, nullptr, 16));
    recording_file::ReadResult r = recording_file::decode(bytes);
    ASSERT_TRUE(r.ok()) << r.message;
    const MatchRecording& rec = *r.recording;
    EXPECT_EQ(rec.header().buildId, "b");
    EXPECT_EQ(rec.header().platform, "p");
    EXPECT_EQ(rec.header().seed, 1u);
    EXPECT_EQ(rec.header().mode, RecordingHeader::Mode::TwoPlayers);
    EXPECT_EQ(rec.header().gameSpeed, 1.0f);
    EXPECT_EQ(rec.header().characterMass, 3.0f);
    ASSERT_EQ(rec.stepCount(), 3u);
    const FighterCommand leftFist{false, false, true, false}, forward{false, true, false, false};
    // Red holds the same command for all three steps, while blue moves on step 0 only and then
    // asks for nothing.
    for (uint32_t s = 0; s < 3; ++s) {
        EXPECT_EQ(rec.commandAt(Side::Red, s), leftFist);
        EXPECT_EQ(rec.commandAt(Side::Blue, s), s == 0 ? forward : FighterCommand{});
    }
    EXPECT_EQ(rec.marks(),
              (std::vector<RecordingMark>{{0, RecordingMark::Kind::RoundStart, 0, 0}}));
}
