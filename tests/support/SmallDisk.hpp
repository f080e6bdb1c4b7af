#pragma once
#include <string>

#include "support/EngineFixture.hpp"

namespace rs::test {

// A tiny file system of its own (a 64 kB tmpfs) that a test can fill to the last byte, to see
// what a full disk does to a save. Mounting needs root; where it cannot be mounted ok() is
// false and the test should skip. Unmounted when the object goes.
class SmallDisk {
public:
    SmallDisk();
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool ok() const { return mounted_; }
    std::string file(const std::string& name) const { return folder_.file(name); }
    // Takes every free byte; empty() gives them back.
    void fill();
    void empty();
    // Nothing can be written on it any more (remounted read-only).
    bool makeReadOnly();

private:
    TempFolder folder_;
    bool mounted_ = false;
};

}  // namespace rs::test
