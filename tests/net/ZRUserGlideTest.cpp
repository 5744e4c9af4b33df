// The glide of a remote ship towards the positions the sync hands it.

#include <gtest/gtest.h>

#include "tests/net/UserFixture.hpp"

namespace {

using engine::Vec3;

// Checks how a remote ship follows the positions given to CopyTransPos: a far one is taken at
// once, a near one is approached over the following frames. Tests either step the harness by time
// or call MoveStep directly with a chosen frame length. Placed registers its ship under id 40, and
// a second call replaces the first ship.
struct Glide : usertest::Users {
  ZRUser& Placed(const Vec3& at, float yaw) {
    ZRUser* u = users->MakeUser(40, at, yaw, 100, 100);
    EXPECT_NE(u, nullptr);
    return *u;
  }
};

TEST_F(Glide, FarPositionsTeleportKeepingTheHeadingTargetAndNearOnesGlide) {
  ZRUser& u = Placed({0, 50, 0}, 30.0f);
  u.m_fMoveYaw = 45.0f;
  // 81 units is past the teleport distance and 79 below is not. The yaw of 200 passed here is not
  // taken over: the heading target stays 45.
  u.CopyTransPos({81, 50, 0}, 200.0f);
  EXPECT_EQ(u.GetPosition(), (Vec3{81, 50, 0}));
  EXPECT_FLOAT_EQ(u.m_fMoveYaw, 45.0f);
  EXPECT_EQ(u.m_vMovePos, (Vec3{81, 50, 0}));

  // The same id 40 again, so the registry drops the first ship and u is not used from here on.
  ZRUser& v = Placed({0, 50, 0}, 30.0f);
  v.CopyTransPos({79, 50, 0}, 250.0f);
  EXPECT_EQ(v.GetPosition(), (Vec3{0, 50, 0}));
  EXPECT_FLOAT_EQ(v.m_fMoveYaw, 250.0f);
  h.stepSeconds(0.5f);
  const float x = v.GetPosition().x;
  EXPECT_GT(x, 0.0f);
  EXPECT_LT(x, 79.0f);
  // Heading goes the short way, from 30 down through 0 towards 250 (= -110).
  EXPECT_LT(shiptest::Signed(v.GetYaw()), 30.0f);
  h.stepSeconds(30.0f);
  EXPECT_NEAR(v.GetPosition().x, 79.0f, 0.01f);
  EXPECT_NEAR(shiptest::Signed(v.GetYaw()), -110.0f, 0.05f);
}

TEST_F(Glide, TheStepIsTheSameForOneLongFrameOrTenShortOnes) {
  ZRUser& a = Placed({0, 50, 0}, 0.0f);
  a.m_fMoveSpeed = 3.0f;
  a.CopyTransPos({40, 60, -20}, 90.0f);
  // Made under id 41, because Placed would replace ship a.
  ZRUser& b = *users->MakeUser(41, {0, 50, 0}, 0.0f, 100, 100);
  b.m_fMoveSpeed = 3.0f;
  b.CopyTransPos({40, 60, -20}, 90.0f);
  // A plain step of speed times time would fail here: one frame covers 0.3 of the way, ten cover 1
  // - 0.97^10, about 0.26, which on 40 units is 12 against 10.5.
  a.MoveStep(0.1f);
  for (int i = 0; i < 10; ++i) b.MoveStep(0.01f);
  const Vec3 pa = a.GetPosition(), pb = b.GetPosition();
  EXPECT_NEAR(pa.x, pb.x, 1e-3f);
  EXPECT_NEAR(pa.y, pb.y, 1e-3f);
  EXPECT_NEAR(pa.z, pb.z, 1e-3f);
  EXPECT_NEAR(a.GetYaw(), b.GetYaw(), 1e-2f);
  EXPECT_GT(pa.x, 0.0f);
}

TEST_F(Glide, BeforeAnyPositionTheShipStaysWherePlaced) {
  ZRUser& u = Placed({12, 50, -7}, 80.0f);
  h.stepSeconds(2.0f);
  EXPECT_EQ(u.GetPosition(), (Vec3{12, 50, -7}));
  EXPECT_NEAR(u.GetYaw(), 80.0f, 1e-3f);
}

}  // namespace
