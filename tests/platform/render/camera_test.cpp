#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/render/Camera.hpp"

using namespace rs;

// Screen mapping and projection use the same field of view, so an out-of-range value in the
// scene gives the same finite picture as its clamped value.
TEST(Camera, OutOfRangeFieldOfViewMapsLikeItsClampedValue) {
    Engine e;
    Camera& c = e.scene().createObject("cam").addComponent<Camera>();
    auto xAt = [&](float fov) {
        c.fieldOfView = fov;
        return c.worldToScreenPoint({1, 0, 10}, 1280, 720).x;
    };
    struct Case {
        float fov, same;
    };
    for (Case k : {Case{0, 0.01f}, Case{-5, 0.01f}, Case{200, 179}, Case{std::nanf(""), 60}}) {
        float x = xAt(k.fov);
        EXPECT_TRUE(std::isfinite(x)) << k.fov;
        EXPECT_FLOAT_EQ(x, xAt(k.same)) << k.fov;
    }
    EXPECT_GT(xAt(60), 640) << "a point to the right lands right of centre";
}
