/*
 * Replaces a file's contents by filling a temp file beside it and renaming that over the target.
 * writeAtomically resolves links first, so the temp file, the rename and the folder flush all work
 * in the real target's folder. Write, flush and rename each run only while the earlier steps have
 * succeeded, and the first failure supplies the error text.
 */
#include "platform/core/AtomicFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/Files.hpp"

namespace rs::files {

namespace {

// Reads errno, so it must run before any cleanup call that could overwrite it.
std::string reason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

std::string folderOf(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    return dir.empty() ? "." : dir;
}

// The rename itself is only durable once the folder is on disk too.
bool flushFolder(const std::string& path, std::string& error) {
    int dfd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) {
        error = reason("cannot open the folder to flush it");
        return false;
    }
    // Some file systems cannot flush a folder (EINVAL); the file itself is on disk then.
    bool ok = ::fsync(dfd) == 0 || errno == EINVAL;
    if (!ok) error = reason("cannot flush the folder");
    ::close(dfd);
    return ok;
}

}  // namespace

int defaultNewFileMode() {
    // The mask can only be read by setting it, hence the second call to put it back; a mask of 022
    // gives 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<int>(0666 & ~mask);
}

std::string resolveLinks(const std::string& path) {
    namespace fs = std::filesystem;
    std::string p = path;
    // A loop of links ends here rather than never; the write then fails on it plainly.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::error_code ec;
        fs::path target = fs::read_symlink(p, ec);
        if (ec) return p;
        // A link /a/b/l that holds ../c/f resolves to /a/c/f.
        p = target.is_absolute() ? target.string()
                                 : (fs::path(p).parent_path() / target).lexically_normal().string();
    }
    return p;
}

bool writeAtomically(const std::string& path, std::string_view text, std::string& error,
                     int newFileMode) {
    const std::string target = resolveLinks(path);
    struct stat old {};
    bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return writeFile(target, text, error);

    std::string tmp = target + std::string(kTempInfix) + "XXXXXX";
    // mkstemp fills in the Xs in place, so tmp then holds the real name that rename and unlink
    // need.
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        error = reason("cannot create a temp file");
        return false;
    }
    bool ok = true;
    mode_t mode = exists ? (old.st_mode & 07777) : static_cast<mode_t>(newFileMode);
    // mkstemp creates the file as 0600 and fchmod ignores the umask, so the mode set here is
    // exact.
    if (::fchmod(fd, mode) != 0) {
        error = reason("cannot give the temp file its mode");
        ok = false;
    }
    if (ok && !writeAll(fd, text)) {
        error = reason("cannot write the temp file");
        ok = false;
    }
    if (ok && ::fsync(fd) != 0) {
        error = reason("cannot flush the temp file");
        ok = false;
    }
    // Closes after a failure too, but keeps the earlier error.
    if (::close(fd) != 0 && ok) {
        error = reason("cannot close the temp file");
        ok = false;
    }
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
        error = reason("cannot replace the file");
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    return flushFolder(target, error);
}

}  // namespace rs::files
