/*
 * Expands one seed into two state words, then derives integers and floats from the same stream, so
 * each draw shifts the later ones.
 */
#include "platform/math/Random.hpp"

namespace rs {

static uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Random::setSeed(uint64_t seed) {
    s0_ = splitmix(seed);
    s1_ = splitmix(seed);
    // An all-zero state would yield zeros for ever.
    if ((s0_ | s1_) == 0) s1_ = 1;
}

uint64_t Random::next() {
    uint64_t x = s0_, y = s1_;
    s0_ = y;
    x ^= x << 23;
    s1_ = x ^ y ^ (x >> 17) ^ (y >> 26);
    return s1_ + y;
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    // Widening first keeps b - a from overflowing when the ends are far apart.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(next() % span));
}

float Random::range(float a, float b) {
    // 24 random bits over 2^24 - 1 so that both ends can come up.
    float u = static_cast<float>(next() >> 40) / 16777215.0f;
    return a + (b - a) * u;
}

}  // namespace rs
