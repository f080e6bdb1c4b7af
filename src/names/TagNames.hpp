#pragma once

// Object tags the game sets and compares. The engine's camera lookup reads "MainCamera"
// itself; the constant is what the game's scenes set.

namespace rs::tag_names {

inline constexpr char redHand[] = "redHand";
inline constexpr char blueHand[] = "blueHand";
inline constexpr char ringPushBack[] = "GetBRing";
inline constexpr char mainCamera[] = "MainCamera";

}  // namespace rs::tag_names
