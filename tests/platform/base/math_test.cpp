#include "platform/base/math.h"

#include <gtest/gtest.h>

#include "support/near.h"

namespace vyr {
namespace {

TEST(Math, TheWorldIsLeftHanded) {
    EXPECT_TRUE(Near(FromEuler({0, 90, 0}) * kForward, kRight));
    EXPECT_TRUE(Near(FromEuler({90, 0, 0}) * kForward, -kUp));
    EXPECT_TRUE(Near(FromEuler({0, 90, 90}) * kRight, kUp));
    EXPECT_TRUE(Near(TransformPoint(Compose({1, 0, 0}, FromEuler({0, 90, 0}), {1, 1, 2}), kForward), {3, 0, 0}));
}

TEST(Math, EulerAnglesReadBack) {
    for (float yaw = 0; yaw < 360; yaw += 15) EXPECT_TRUE(Near(ToEuler(FromEuler({0, yaw, 0})), {0, yaw, 0}));
    EXPECT_TRUE(Near(ToEuler(FromEuler({-30, 400, -20})), {330, 40, 340}));
    EXPECT_TRUE(Near(ToEuler(FromEuler({0, 360, 0})), {}));
    EXPECT_TRUE(Near(ToEuler(FromEuler({90, 50, 20})), {90, 30, 0}));
}

TEST(Math, RotationsReachTheirDirection) {
    for (const Vector3& direction : {Vector3(1, 2, 3), kUp, -kUp, kForward, -kForward}) {
        EXPECT_TRUE(Near(LookRotation(direction) * kForward, Normalized(direction)));
        EXPECT_TRUE(Near(FromToRotation(kUp, direction) * kUp, Normalized(direction)));
    }
    EXPECT_TRUE(Near(LookRotation(-kForward) * kUp, kUp));
    EXPECT_TRUE(Near(ToEuler(Slerp(FromEuler({0, 350, 0}), FromEuler({0, 30, 0}), 0.5f)), {0, 10, 0}));
    EXPECT_NEAR(Angle(FromEuler({0, 350, 0}), FromEuler({0, 30, 0})), 40, 1e-3);
}

TEST(Math, DegenerateInputGivesNoNaN) {
    EXPECT_EQ(Normalized(Vector3()), Vector3());
    EXPECT_EQ(LookRotation({}), Quaternion());
    EXPECT_EQ(Normalized(Quaternion(0, 0, 0, 0)), Quaternion());
    EXPECT_EQ(Angle(Vector3(), Vector3(-1)), 0);
    EXPECT_EQ(Inverse(Compose({}, {}, {1, 0, 1})), Matrix4x4(0));
    EXPECT_EQ(Repeat(-1e-9f, 360), 0);
    EXPECT_EQ(Repeat(1, 0), 0);
    EXPECT_EQ(DeltaAngle(0, -180), 180);
}

TEST(Math, BoundsFollowATransform) {
    Bounds box{{}, {1, 2, 3}};
    box.Encapsulate(Vector3(3, 0, 0));
    const Bounds turned = box.Transformed(Compose({0, 1, 0}, FromEuler({0, 90, 0}), Vector3(1)));
    EXPECT_TRUE(Near(turned.Min(), {-3, -1, -3}));
    EXPECT_TRUE(Near(turned.Max(), {3, 3, 1}));
}

}  // namespace
}  // namespace vyr
