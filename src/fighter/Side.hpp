#pragma once
#include <cstdint>

namespace rs {

// The two corners of the ring. Red is always player 1; Blue is the second player or the
// computer opponent.
enum class Side : uint8_t { Red, Blue };

constexpr Side opponentOf(Side s) {
    return s == Side::Red ? Side::Blue : Side::Red;
}

constexpr const char* sideName(Side s) {
    return s == Side::Red ? "red" : "blue";
}

// One value for each side, indexed by Side.
template <class T>
struct PerSide {
    T red{}, blue{};

    T& operator[](Side s) { return s == Side::Red ? red : blue; }
    const T& operator[](Side s) const { return s == Side::Red ? red : blue; }
};

inline constexpr Side kBothSides[] = {Side::Red, Side::Blue};

}  // namespace rs
