/*
 * Passes the canvas's destruction on to the service, if one is still attached.
 */
#include "platform/ads/HouseAdView.hpp"

#include "platform/ads/HouseAdService.hpp"

namespace rs {

void HouseAdView::onDestroy() {
    if (service) service->viewDestroyed();
    service = nullptr;
}

}  // namespace rs
