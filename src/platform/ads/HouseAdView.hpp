#pragma once
#include "platform/core/Component.hpp"

namespace rs {

class HouseAdService;

// Ties the house adverts' canvas to its service: tells the service when the canvas goes,
// so the service never touches freed objects.
class HouseAdView : public Component {
public:
    HouseAdService* service = nullptr;
    void onDestroy() override;
};

}  // namespace rs
