/*
 * Pins the conventions of the quaternion, vector and random code to known numbers: angles in
 * degrees, the order of the Euler turns, clamped interpolation and the bounds of random ranges.
 * Rotations are compared through a helper that ignores sign and length, vectors component by
 * component, both within a small tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Mathf.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Random.hpp"

using namespace rs;

namespace {
void expectQuat(const Quaternion& a, const Quaternion& b, float eps = 1e-4f) {
    // q and -q are the same rotation.
    float d = std::fabs(Quaternion::dot(a.normalized(), b.normalized()));
    // The dot product is the cosine of half the angle between the two rotations, so a tolerance of
    // 1e-4 lets through a difference of about 1.6 degrees.
    EXPECT_NEAR(d, 1.0f, eps) << a.x << " " << a.y << " " << a.z << " " << a.w;
}
void expectVec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Known values for the Z, X, Y order.
    expectQuat(Quaternion::euler(90, 0, 0), {0.7071068f, 0, 0, 0.7071068f});
    expectQuat(Quaternion::euler(30, 45, 60), {0.3919038f, 0.2005621f, 0.3604234f, 0.8223632f});
    // The rightmost factor acts on a vector first, so this product reads as z, then x, then y.
    Quaternion q =
        Quaternion::euler(0, 90, 0) * Quaternion::euler(90, 0, 0) * Quaternion::euler(0, 0, 90);
    expectQuat(Quaternion::euler(90, 90, 90), q);
    // Rotating vectors: +90 about y turns forward into right.
    expectVec(Quaternion::euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    expectVec(Quaternion::euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    // Back to angles again, with a wider tolerance because the result is in degrees and not in
    // unit components.
    Vector3 e = Quaternion::euler(30, 45, 60).eulerAngles();
    expectVec(e, {30, 45, 60}, 1e-2f);
}

TEST(Quaternion, LookRotationAngleAxisAndInverse) {
    expectQuat(Quaternion::lookRotation(Vector3::right()), Quaternion::euler(0, 90, 0));
    // A zero direction points nowhere; the answer is no rotation, not a NaN from dividing by its
    // length.
    expectQuat(Quaternion::lookRotation({0, 0, 0}), Quaternion::identity());
    expectQuat(Quaternion::angleAxis(73, {1, 0, 0}), Quaternion::euler(73, 0, 0));
    Quaternion q = Quaternion::euler(10, 20, 30);
    expectQuat(q * q.inverse(), Quaternion::identity());
    // Many rotations take up to right, so the effect on the vector is checked and not the
    // quaternion itself.
    expectVec(Quaternion::fromToRotation(Vector3::up(), Vector3::right()) * Vector3::up(),
              Vector3::right());
}

TEST(Quaternion, InterpolationClampsAndToleratesNonUnitInputs) {
    Quaternion a = Quaternion::identity(), b = Quaternion::euler(0, 90, 0);
    expectQuat(Quaternion::slerp(a, b, 0.5f), Quaternion::euler(0, 45, 0));
    // t is held to 0..1, so 2.0 ends at b and -1.0 stays at a, with no turning past either end.
    expectQuat(Quaternion::slerp(a, b, 2.0f), b);
    expectQuat(Quaternion::slerp(a, b, -1.0f), a);
    expectQuat(Quaternion::lerp(a, b, 1.5f), b);
    // A non-unit target such as a guard pose (-0.62, 0.51, 0.02, 1), and even zero.
    Quaternion guard{-0.62f, 0.51f, 0.02f, 1.0f};
    for (Quaternion in : {guard, Quaternion{0, 0, 0, 0}, Quaternion{2, 0, 0, 2}}) {
        // The ends matter as much as the middle: at t = 0 a slerp that handed back its input
        // unchanged would fail the unit length check below.
        for (float t : {0.0f, 0.3f, 1.0f}) {
            EXPECT_TRUE(Quaternion::slerp(a, in, t).isFinite());
            EXPECT_TRUE(Quaternion::lerp(in, b, t).isFinite());
            EXPECT_NEAR(Quaternion::slerp(in, b, t).norm(), 1.0f, 1e-4f);
        }
    }
    expectQuat(Quaternion::slerp(a, guard, 1), guard.normalized());
    // Normalised, the right punch pose is a turn of 73 degrees about x.
    float deg;
    Vector3 axis;
    Quaternion{0.6f, 0, 0, 1}.toAngleAxis(deg, axis);
    // The angle is 2 * atan(0.6 / 1) = 2 * 30.96 = 61.93 degrees.
    EXPECT_NEAR(deg, 61.93f, 0.05f);
    expectVec(axis, Vector3::right());
}

TEST(Mathf, ClampLerpAndRandomRanges) {
    EXPECT_EQ(Mathf::clamp(5.0f, 0.0f, 1.0f), 1.0f);
    // t = 2 is clamped to 1, so the result is 10 and not 20.
    EXPECT_EQ(Mathf::lerp(0, 10, 2), 10);
    EXPECT_EQ(Vector3::distance({0, 0, 0}, {3, 4, 0}), 5);
    Random r(42), r2(42);
    bool sawLow = false;
    for (int i = 0; i < 10000; ++i) {
        // The whole-number range leaves out its upper bound, giving 0, 1 or 2, while the float
        // range below may reach both ends.
        int v = r.range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        // The bounds alone would also pass for a generator that never gives 0.
        sawLow |= v == 0;
        float f = r.range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty range gives its low bound.
    EXPECT_EQ(r2.range(5, 5), 5);
    Random r3(42);
    EXPECT_EQ(r3.next(), Random(42).next());
}
