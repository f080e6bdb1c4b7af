/*
 * Compares a fast arc tangent with the library's atan2, first at 20000 angles for each of five
 * scales, then at the axes, signed zeros and infinities.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/physics/ArcTangent.hpp"

using rs::arcTangent;

// The joints' angles come from it: around the whole circle, at every scale, it must be the
// library's atan2 to a few float roundings.
TEST(ArcTangent, IsTheLibrarysAroundTheCircle) {
    float worst = 0;
    for (float scale : {1e-6f, 0.01f, 1.0f, 300.0f, 1e6f}) {
        for (int i = 0; i < 20000; ++i) {
            // The half step keeps every angle off the axes, which the next test covers.
            double turn = 2 * M_PI * (i + 0.5) / 20000;
            float x = float(std::cos(turn)) * scale, y = float(std::sin(turn)) * scale;
            float error = std::fabs(arcTangent(y, x) - std::atan2(y, x));
            worst = std::max(worst, error);
            ASSERT_LT(error, 1e-6f) << "at " << y << ", " << x;
        }
    }
    EXPECT_LT(worst, 1e-6f);
}

TEST(ArcTangent, AxesZerosAndInfinitiesAsTheLibraryHasThem) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float y, x;
    } cases[] = {{0, 1},        {1, 0},         {0, -1},    {-1, 0},      {1, 1},
                 {-1, -1},      {1, -1},        {-1, 1},    {0.0f, 0.0f}, {-0.0f, 0.0f},
                 {0.0f, -0.0f}, {-0.0f, -0.0f}, {-0.0f, 2}, {-0.0f, -2},  {inf, 1},
                 {1, -inf},     {-inf, inf}};
    for (const auto& c : cases) {
        float want = std::atan2(c.y, c.x), got = arcTangent(c.y, c.x);
        EXPECT_NEAR(got, want, 1e-6f) << c.y << ", " << c.x;
        // The sign needs its own check, because 0 and -0 count as equal in the one above. It
        // matters: for y of -0 and x of -2 the angle is -pi, while +0 gives +pi.
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << c.y << ", " << c.x;
    }
    EXPECT_TRUE(std::isnan(arcTangent(std::nanf(""), 1)));
}
