#pragma once
#include "platform/core/System.hpp"

namespace rs {

// The renderer of headless runs: draws nothing, costs nothing. Cameras, mesh renderers,
// particles and animations keep working, since they live in components, not here.
class NullRenderer : public System {
public:
    using System::System;
};

}  // namespace rs
