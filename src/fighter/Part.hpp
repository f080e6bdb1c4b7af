#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace rs {

// A fighter's thirteen rigid parts, each with the joint that hangs it from its parent (the
// root's joint holds it to the world).
enum class Part : uint8_t {
    Root,
    Body,
    Head,
    UpperRightArm,
    LowerRightArm,
    UpperLeftArm,
    LowerLeftArm,
    UpperRightLeg,
    LowerRightLeg,
    UpperLeftLeg,
    LowerLeftLeg,
    RightFoot,
    LeftFoot
};

inline constexpr size_t kPartCount = 13;

inline constexpr std::array<Part, kPartCount> kAllParts = {
    Part::Root,          Part::Body,         Part::Head,         Part::UpperRightArm,
    Part::LowerRightArm, Part::UpperLeftArm, Part::LowerLeftArm, Part::UpperRightLeg,
    Part::LowerRightLeg, Part::UpperLeftLeg, Part::LowerLeftLeg, Part::RightFoot,
    Part::LeftFoot};

// The legs and feet: what a knock-out lets go and a recovery drives again.
inline constexpr std::array<Part, 6> kLegParts = {Part::UpperRightLeg, Part::LowerRightLeg,
                                                  Part::UpperLeftLeg,  Part::LowerLeftLeg,
                                                  Part::RightFoot,     Part::LeftFoot};

// One value per part, indexed by Part.
template <class T>
struct PartTable {
    std::array<T, kPartCount> items{};

    T& operator[](Part p) { return items[static_cast<size_t>(p)]; }
    const T& operator[](Part p) const { return items[static_cast<size_t>(p)]; }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
};

}  // namespace rs
