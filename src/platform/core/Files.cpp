/*
 * Opens, reads and writes files by path, judging the type on the open descriptor with fstat, so
 * the object checked is the one used even if the path is replaced meanwhile. Writing goes from
 * openOutput through writeAll to close, and writeFile chains the three. Failures travel as a false
 * or -1 result with a text mostly built from errno, which therefore has to be read before another
 * call can change it.
 */
#include "platform/core/Files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace rs::files {

namespace {

std::string typeName(mode_t m) {
    if (S_ISDIR(m)) return "a folder";
    if (S_ISFIFO(m)) return "a pipe";
    if (S_ISCHR(m)) return "a device";
    if (S_ISBLK(m)) return "a block device";
    if (S_ISSOCK(m)) return "a socket";
    return "not a plain file";
}

// Clears only O_NONBLOCK and keeps the other status flags, which is why they are fetched first.
bool toBlocking(int fd) {
    int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

std::string lastError() {
    return std::strerror(errno);
}

}  // namespace

bool readRegular(const std::string& path, size_t limit, std::string& text, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = lastError();
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file (" + typeName(st.st_mode) + ")";
        ::close(fd);
        return false;
    }
    // An early refusal that spares reading a big file; text still holds its old contents up to
    // here, while a failure in the loop below leaves it partly filled.
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        error = "larger than " + std::to_string(limit) + " bytes";
        ::close(fd);
        return false;
    }
    text.clear();
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal arrived before any data did, so nothing is lost by reading again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = lastError();
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        // The file may grow while it is read.
        if (text.size() > limit) {
            error = "larger than " + std::to_string(limit) + " bytes";
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

int openOutput(const std::string& path, OutputKind kind, std::string& error) {
    // A FIFO with no reader fails at once here (ENXIO) instead of waiting for one.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        error = errno == ENXIO ? "a pipe that nobody reads" : lastError();
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = lastError();
        ::close(fd);
        return -1;
    }
    // A pipe with a reader passes as Stream or Any, but /dev/null, a device that is no terminal,
    // passes only as Any.
    bool accepted = S_ISREG(st.st_mode) || kind == OutputKind::Any ||
                    (kind == OutputKind::Stream && (S_ISFIFO(st.st_mode) || ::isatty(fd)));
    if (!accepted) {
        error = "not a regular file (" + typeName(st.st_mode) + ")";
        ::close(fd);
        return -1;
    }
    // Emptied only once it is known to be a file (O_TRUNC at open would also act on a
    // file that is then refused).
    if ((S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) || !toBlocking(fd)) {
        error = lastError();
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A zero return sets no errno and could repeat for ever, so it becomes an I/O error that
        // the caller can report.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        // After a short write only the rest is sent: 4 of 10 bytes taken leaves 6 for the next
        // turn.
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool writeFile(const std::string& path, std::string_view data, std::string& error) {
    int fd = openOutput(path, OutputKind::Any, error);
    if (fd < 0) return false;
    bool ok = writeAll(fd, data);
    // Taken before close, which may overwrite errno. The close below comes first in its condition
    // so that it runs even after a failed write, whose error is then kept.
    if (!ok) error = lastError();
    // Some file systems only report a full disk at close.
    if (::close(fd) != 0 && ok) {
        error = lastError();
        ok = false;
    }
    return ok;
}

// The answer holds only for this moment; the later open can still fail.
bool checkWritable(const std::string& path, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            error = "it is a folder";
            return false;
        }
        if (::access(path.c_str(), W_OK) != 0) {
            error = lastError();
            return false;
        }
        return true;
    }
    // Only a missing file leads on to the folder test; other errors, such as a path component that
    // is not a folder, are reported as they are.
    if (errno != ENOENT) {
        error = lastError();
        return false;
    }
    // A bare name like "out.txt" has an empty parent, which means the current folder.
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    if (::stat(dir.c_str(), &st) != 0) {
        error = "its folder '" + dir + "' does not exist";
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = "'" + dir + "' is not a folder";
        return false;
    }
    // Adding an entry to a folder takes both write and search permission.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        error = "cannot create files in '" + dir + "' (" + lastError() + ")";
        return false;
    }
    return true;
}

}  // namespace rs::files
