#pragma once
#include "platform/core/Component.hpp"

namespace rs {

// Kept for the effect templates that carry it; it does nothing.
class TimedDestroy : public Component {};

}  // namespace rs
