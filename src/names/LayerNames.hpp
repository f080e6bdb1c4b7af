#pragma once

// Names of the physics layers the ring defines and the fighters and hit components look up.

namespace rs::layer_names {

inline constexpr char ground[] = "Ground";
inline constexpr char out[] = "Out";
inline constexpr char fighter[] = "Player_1";
inline constexpr char pushBack[] = "backforce";
inline constexpr char footBack[] = "FootBack";

}  // namespace rs::layer_names
