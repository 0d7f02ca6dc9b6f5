/*
 * Checks rotations, angle differences, HTML colours and references to destroyed objects against
 * small values that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/base/Math.h"
#include "engine/base/Object.h"

using namespace engine;

TEST(Math, EulerRoundTrips) {
  const Vec3 cases[] = {{0, 0, 0}, {25, 180, 0}, {0, 90, 0}, {10, 20, 30}, {0, 0, 270}, {300, 45, 10}};
  for (Vec3 e : cases) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    Quat q = Quat::Euler(e);
    Quat back = Quat::Euler(q.eulerAngles());
    // q and -q are the same rotation, so the absolute dot product is compared; the angles
    // themselves may come back different, as 300 and -60 degrees do.
    EXPECT_NEAR(std::fabs(Quat::Dot(q, back)), 1.0f, 1e-4);
  }
}

TEST(Math, RotationsTurnVectors) {
  Vec3 v = Quat::Euler(0, 0, 90) * Vec3{1, 0, 0};
  EXPECT_NEAR(v.x, 0, 1e-5);
  EXPECT_NEAR(v.y, 1, 1e-5);
  Vec3 f = Quat::Euler(0, 90, 0) * Vec3::forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  // The short way round with its sign: 350 to 10 crosses zero and gives 20, not -340.
  EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20, 1e-5);
  EXPECT_NEAR(Mathf::DeltaAngle(10, 350), -20, 1e-5);
}

TEST(Math, HtmlColours) {
  Color c;
  ASSERT_TRUE(Color::TryParseHtml("#FF800040", c));
  EXPECT_EQ(c.ToHtmlRGBA(), "FF800040");
  ASSERT_TRUE(Color::TryParseHtml("00ff00", c));
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  for (const char* bad : {"", "#12345", "#GG0000", "#1234567"}) EXPECT_FALSE(Color::TryParseHtml(bad, c)) << bad;
}

TEST(Object, RefsReadNullAfterDestructionAndIdsAreUnique) {
  struct Thing : Object {};
  auto a = std::make_unique<Thing>();
  auto b = std::make_unique<Thing>();
  EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
  Ref<Thing> r(a.get());
  // A reference copied to the base type must turn null together with the one it came from.
  Ref<Object> base = r;
  EXPECT_TRUE(r);
  a.reset();
  EXPECT_FALSE(r);
  EXPECT_FALSE(base);
  EXPECT_EQ(r.get(), nullptr);
}
