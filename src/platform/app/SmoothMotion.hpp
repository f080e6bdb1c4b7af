#pragma once

namespace rs {

class Engine;

// The smooth-motion switch as the settings store keeps it: on unless kSmoothMotionKey is 0.
inline constexpr const char* kSmoothMotionKey = "smoothMotion";

// Reads the stored switch into the engine's DrawInterpolation (if it has one).
void applySmoothMotion(Engine& engine);
// Switches drawing between physics steps on or off and remembers it.
void setSmoothMotion(Engine& engine, bool on);

}  // namespace rs
