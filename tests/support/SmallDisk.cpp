/*
 * Mounts a small tmpfs over a temporary folder, so running out of space or losing write access
 * touches only that mount. Without the mount, makeReadOnly() refuses.
 */
#include "support/SmallDisk.hpp"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace rs::test {

SmallDisk::SmallDisk() {
    mounted_ = ::mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, "size=64k") == 0;
}

SmallDisk::~SmallDisk() {
    // Runs before folder_ is destroyed, so the folder is no longer a mount point when removed;
    // MNT_DETACH works even with files still open.
    if (mounted_) ::umount2(folder_.path().c_str(), MNT_DETACH);
}

void SmallDisk::fill() {
    int fd = ::open(file("filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    std::vector<char> block(4096, 'f');
    // Byte by byte at the end, so not even a small file fits afterwards.
    for (size_t size : {block.size(), size_t(1)})
        while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
        }
    ::close(fd);
}

bool SmallDisk::makeReadOnly() {
    return mounted_ && ::mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                               "size=64k") == 0;
}

void SmallDisk::empty() {
    std::error_code ec;
    std::filesystem::remove(file("filler"), ec);
}

}  // namespace rs::test
