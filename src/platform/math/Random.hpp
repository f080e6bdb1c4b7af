#pragma once
#include <cstdint>

namespace rs {

// Seedable uniform random numbers (xorshift128+), the same sequence on every platform.
class Random {
public:
    explicit Random(uint64_t seed = 0x5eed) { setSeed(seed); }
    void setSeed(uint64_t seed);
    // Integer in [a, b); returns a when b <= a.
    int range(int a, int b);
    // Float in [a, b], both ends included.
    float range(float a, float b);
    float value() { return range(0.0f, 1.0f); }
    uint64_t next();

private:
    uint64_t s0_ = 0, s1_ = 0;
};

}  // namespace rs
