/*
 * Tries the file helpers on real objects of the system: pipes, a pseudo-terminal, devices, folders
 * and ordinary files. The fixture gives each test a temporary folder, in which at names a path and
 * fifo makes a pipe. The helpers answer with a result and a text in error, so most tables pair a
 * path with a fragment of the expected reason, and an empty fragment stands for success. The tests
 * rely on POSIX calls and on /dev/zero and /dev/full being there.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Files.hpp"

using namespace rs;
namespace fs = std::filesystem;

namespace {

struct Files : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "rs_files_XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so the string must be writable and
        // is copied to dir only afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        // An open that blocks would hang the test: end it instead.
        alarm(20);
    }
    void TearDown() override {
        // Cancels the pending alarm, which would otherwise end the process during a later test.
        alarm(0);
        std::error_code ec;
        // The overload taking an error code does not throw when the folder cannot be removed.
        fs::remove_all(dir, ec);
    }
    std::string at(const char* name) const { return (dir / name).string(); }
    std::string fifo(const char* name) const {
        std::string p = at(name);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(mkfifo(p.c_str(), 0600), 0);
        return p;
    }
};

}  // namespace

TEST_F(Files, ReadingRefusesWhatIsNotARegularFileWithoutWaiting) {
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before anything reads it. Its 9 bytes fit the limit of 64 used below; the 100 of the next
    // file do not.
    std::ofstream(at("script.txt")) << "0.5 quit\n";
    std::ofstream(at("big.txt")) << std::string(100, 'x');
    struct Case {
        std::string path;
        const char* why;  // empty: read fine
    };
    // A plain open of a pipe without a writer would block, and /dev/zero never comes to an end, so
    // both must be refused without trying to read them through.
    for (const Case& c :
         {Case{fifo("nowriter"), "a pipe"}, Case{dir.string(), "a folder"},
          Case{"/dev/zero", "a device"}, Case{at("missing"), "No such file"},
          Case{at("big.txt"), "larger than 64 bytes"}, Case{at("script.txt"), ""}}) {
        SCOPED_TRACE(c.path);
        std::string text, error;
        bool ok = files::readRegular(c.path, 64, text, error);
        EXPECT_EQ(ok, *c.why == 0);
        if (*c.why)
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
        else
            EXPECT_EQ(text, "0.5 quit\n");
    }
}

TEST_F(Files, OutputsAcceptWhatTheirKindAllows) {
    std::string readerless = fifo("readerless");
    std::string readFifo = fifo("read");
    // Opened without blocking, since no writer exists yet. It stays open through the whole table,
    // because the cases that accept this pipe need a reader at the other end.
    int reader = ::open(readFifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // A terminal: the far side of a pseudo-terminal.
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // Copied into a string at once, because ptsname may return a static buffer. The master is
    // closed only after the table, as the terminal depends on it.
    std::string tty = ptsname(master);

    using K = files::OutputKind;
    struct Case {
        std::string path;
        K kind;
        bool ok;
        const char* why;
    };
    for (const Case& c : {
             // The same path appears under several kinds, since acceptance depends on both:
             // /dev/full is refused as a Stream but allowed as Any.
             Case{readerless, K::Stream, false, "nobody reads"},
             Case{readerless, K::Any, false, "nobody reads"},
             Case{readFifo, K::Stream, true, ""},
             Case{readFifo, K::File, false, "a pipe"},
             Case{tty, K::Stream, true, ""},
             Case{tty, K::File, false, "a device"},
             Case{"/dev/full", K::Stream, false, "a device"},
             Case{"/dev/full", K::Any, true, ""},
             Case{dir.string(), K::Any, false, "directory"},
             Case{at("new.jsonl"), K::File, true, ""},
         }) {
        SCOPED_TRACE(c.path + " kind " + std::to_string(int(c.kind)));
        std::string error;
        int fd = files::openOutput(c.path, c.kind, error);
        EXPECT_EQ(fd >= 0, c.ok) << error;
        if (fd < 0) {
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
        } else {
            // Handed back blocking, for ordinary writes.
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
            ::close(fd);
        }
    }
    ::close(reader);
    ::close(master);
}

TEST_F(Files, AnExistingFileIsEmptiedOnlyWhenItIsAccepted) {
    std::ofstream(at("old.txt")) << "old text";
    std::string error;
    int fd = files::openOutput(at("old.txt"), files::OutputKind::File, error);
    ASSERT_GE(fd, 0) << error;
    ::close(fd);
    // Nothing was written through the descriptor, so a size of 0 shows that opening alone dropped
    // the 8 old bytes.
    EXPECT_EQ(fs::file_size(at("old.txt")), 0u);
}

TEST_F(Files, AFullDiskIsAFailedWriteWithItsReason) {
    std::string error;
    // /dev/full fails every write with the error for a full disk, so no real disk has to be
    // filled.
    EXPECT_FALSE(files::writeFile("/dev/full", std::string(100000, 'p'), error));
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    EXPECT_TRUE(files::writeFile(at("shot.png"), "png", error)) << error;
    EXPECT_EQ(fs::file_size(at("shot.png")), 3u);
}

TEST_F(Files, WritablePathsAreCheckedWithoutCreatingAnything) {
    std::ofstream(at("exists.png")) << "x";
    struct Case {
        std::string path;
        const char* why;  // empty: writable
    };
    // The third path uses an ordinary file as if it were a folder, which must be told apart from a
    // folder that is missing.
    for (const Case& c :
         {Case{dir.string(), "folder"}, Case{at("nofolder/shot.png"), "does not exist"},
          Case{at("exists.png/shot.png"), "Not a directory"}, Case{at("exists.png"), ""},
          Case{at("new.png"), ""}, Case{"/dev/full", ""}}) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_EQ(files::checkWritable(c.path, error), *c.why == 0) << error;
        if (*c.why) {
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
        }
    }
    // This path was just reported writable, so a check that worked by creating the file would show
    // here.
    EXPECT_FALSE(fs::exists(at("new.png")));
}
