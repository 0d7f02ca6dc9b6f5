// Resizing pictures on the processor cores, blending one picture over another
// and measuring the opaque area.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/utils/TextureScale.h"
#include "core/utils/TextureUtils.h"
#include "engine/assets/Texture2D.h"
#include "engine/device/SystemInfo.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"

namespace Client {
namespace {

using engine::Color;
using engine::Texture2D;

// Red and green grow with x and y, in steps a byte holds exactly.
std::unique_ptr<Texture2D> Gradient(int w, int h) {
  auto t = std::make_unique<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel(x, y, Color::FromBytes(static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 40), 0));
  return t;
}

void ExpectNear(const Color& got, float r, float g) {
  EXPECT_NEAR(got.r, r, 1.0f / 255);
  EXPECT_NEAR(got.g, g, 1.0f / 255);
}

struct Cores {
  explicit Cores(int n) : old(engine::SystemInfo::processorCount()) { engine::SystemInfo::set_processorCount(n); }
  ~Cores() { engine::SystemInfo::set_processorCount(old); }
  int old;
};

TEST(TextureScale, BilinearFourToTwoGivesTheSameOnOneCoreAndOnMany) {
  engine::TestHost host;
  // ratio 1.5: column 1 lies half-way between source columns 1 and 2, row 1 between rows 1 and 2.
  for (int cores : {1, 8}) {
    SCOPED_TRACE(cores);
    Cores c(cores);
    auto tOwner = Gradient(4, 4);
    Texture2D& t = *tOwner;
    ASSERT_TRUE(TextureScale::Bilinear(t, 2, 2));
    EXPECT_EQ(TextureScale::lastSliceCount(), cores == 1 ? 1 : 2);
    ASSERT_EQ(t.width(), 2);
    ASSERT_EQ(t.height(), 2);
    ExpectNear(t.GetPixel(0, 0), 0, 0);
    ExpectNear(t.GetPixel(1, 0), 30 / 255.0f, 0);
    ExpectNear(t.GetPixel(0, 1), 0, 60 / 255.0f);
    ExpectNear(t.GetPixel(1, 1), 30 / 255.0f, 60 / 255.0f);
  }
}

TEST(TextureScale, BilinearThreeToTwoAndThreeToFourFollowTheHandTable) {
  engine::TestHost host;
  Cores c(1);
  auto smallOwner = Gradient(3, 3);
  Texture2D& small = *smallOwner;
  ASSERT_TRUE(TextureScale::Bilinear(small, 2, 2));  // ratio 1: the source's first two columns and rows
  const float two[2][2][2] = {{{0, 0}, {20, 0}}, {{0, 40}, {20, 40}}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) ExpectNear(small.GetPixel(x, y), two[y][x][0] / 255, two[y][x][1] / 255);

  auto bigOwner = Gradient(3, 3);
  Texture2D& big = *bigOwner;
  ASSERT_TRUE(TextureScale::Bilinear(big, 4, 4));  // ratio 0.5: every other target pixel lies half-way
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) ExpectNear(big.GetPixel(x, y), x * 10 / 255.0f, y * 20 / 255.0f);
}

TEST(TextureScale, ManyCoresGiveTheSamePixelsAsOne) {
  engine::TestHost host;
  auto one = Gradient(12, 6), many = Gradient(12, 6);
  {
    Cores c(1);
    ASSERT_TRUE(TextureScale::Bilinear(*one, 7, 11));
  }
  {
    Cores c(5);
    ASSERT_TRUE(TextureScale::Bilinear(*many, 7, 11));
    EXPECT_EQ(TextureScale::lastSliceCount(), 5);
  }
  EXPECT_EQ(one->pixels(), many->pixels());
}

TEST(TextureScale, PointToTheSameSizeCopiesEveryPixelAndHalvesByDroppingPixels) {
  engine::TestHost host;
  Cores c(3);
  auto source = Gradient(5, 4);
  auto same = Gradient(5, 4);
  ASSERT_TRUE(TextureScale::Point(*same, 5, 4));
  EXPECT_EQ(same->pixels(), source->pixels());

  auto halfOwner = Gradient(4, 4);
  Texture2D& half = *halfOwner;
  ASSERT_TRUE(TextureScale::Point(half, 2, 2));
  ExpectNear(half.GetPixel(1, 1), 40 / 255.0f, 80 / 255.0f);  // source pixel (2, 2)
}

TEST(TextureScale, SizesItCannotSampleAreRefusedAndLeaveThePictureUnchanged) {
  const struct {
    int w, h, newW, newH;
    bool bilinear;
  } cases[] = {{1, 4, 2, 2, true}, {4, 1, 2, 2, true}, {4, 4, 0, 2, true}, {4, 4, 2, 0, false},
               {4, 4, -3, 2, false}, {0, 0, 2, 2, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h) + " -> " + std::to_string(k.newW) + "x" +
                 std::to_string(k.newH));
    engine::TestHost host;
    auto tOwner = Gradient(k.w, k.h);
    Texture2D& t = *tOwner;
    const std::vector<uint8_t> before = t.pixels();
    EXPECT_FALSE(k.bilinear ? TextureScale::Bilinear(t, k.newW, k.newH) : TextureScale::Point(t, k.newW, k.newH));
    EXPECT_EQ(t.width(), k.w);
    EXPECT_EQ(t.pixels(), before);
    EXPECT_TRUE(host.log().Contains(engine::LogType::Error, "TextureScale: cannot resize"));
  }
}

TEST(TextureUtils, CombineCropsBlendsByAlphaAndCoversTheFrontsEdgeOnceMore) {
  engine::TestHost host;
  const Color bg = Color::FromBytes(0, 0, 255);
  Texture2D background(6, 6, bg);
  Texture2D front(2, 2, Color::red());
  front.SetPixel(0, 0, Color::clear());  // fully transparent: the background stays

  TextureUtils::Combine(background, front, 2, 2);
  EXPECT_EQ(background.GetPixel(2, 2), bg);
  EXPECT_EQ(background.GetPixel(3, 2), Color::red());
  EXPECT_EQ(background.GetPixel(4, 4), Color::red());  // one column and row past the front, its edge again
  EXPECT_EQ(background.GetPixel(5, 4), bg);
  EXPECT_EQ(background.GetPixel(4, 5), bg);

  Texture2D cropped(4, 4, bg);
  Texture2D quarter(4, 4, Color::green());
  quarter.SetPixel(3, 3, Color(1, 1, 1, 0.5f));
  TextureUtils::Combine(cropped, quarter, -3, -3);  // only the front's upper-right corner lands
  const Color half = cropped.GetPixel(0, 0);
  EXPECT_NEAR(half.r, 0.5f, 1.0f / 255);
  EXPECT_NEAR(half.b, 1.0f, 1.0f / 255);
  EXPECT_NEAR(half.a, 0.75f, 1.0f / 255);  // the alpha blends too
  EXPECT_EQ(cropped.GetPixel(1, 1), half);  // the column and row past the front repeat its corner
  EXPECT_EQ(cropped.GetPixel(2, 0), bg);
  EXPECT_EQ(cropped.GetPixel(0, 2), bg);
}

struct RoutineHost : engine::SceneBehaviour {};

TEST(TextureUtils, SyncCombineSpreadsTheBlendOverFramesAndEndsLikeCombine) {
  engine::TestHost host;
  Texture2D spread(5, 5, Color::black()), atOnce(5, 5, Color::black());
  const Texture2D front(2, 2, Color::white());
  auto& h = engine::SceneObject::Create("h").AddComponent<RoutineHost>();
  // 3 x 3 pixels, 4 a frame: the first four in the start call, four more a frame later, the last after two.
  auto run = h.StartRoutine(TextureUtils::SyncCombine(&spread, &front, 1, 1, 4));
  EXPECT_EQ(spread.GetPixel(1, 1), Color::white());
  EXPECT_EQ(spread.GetPixel(2, 1), Color::white());  // the fourth pixel, then a frame's wait
  EXPECT_EQ(spread.GetPixel(2, 2), Color::black());
  host.Step(1);
  EXPECT_EQ(spread.GetPixel(3, 2), Color::white());
  EXPECT_EQ(spread.GetPixel(3, 3), Color::black());
  host.Step(2);
  EXPECT_FALSE(run.running());
  TextureUtils::Combine(atOnce, front, 1, 1);
  EXPECT_EQ(spread.pixels(), atOnce.pixels());
}

TEST(TextureUtils, OpacitySizeMeasuresByTheWalkOverRowsAndColumns) {
  const Texture2D opaque(10, 10, Color::white());
  EXPECT_EQ(TextureUtils::GetOpacitySize(opaque, 0.5f), engine::Vec2(10, 10));
  const Texture2D clear(10, 10, Color::clear());
  EXPECT_EQ(TextureUtils::GetOpacitySize(clear, 0.5f), engine::Vec2(0, 0));
  Texture2D block(10, 10, Color::clear());  // a 3 x 2 block at (2, 3): spans from its first to its last pixel
  for (int y = 3; y < 5; ++y)
    for (int x = 2; x < 5; ++x) block.SetPixel(x, y, Color(0, 0, 0, 0.9f));
  EXPECT_EQ(TextureUtils::GetOpacitySize(block, 0.5f), engine::Vec2(2, 1));
  EXPECT_EQ(TextureUtils::GetOpacitySize(block, 0.95f), engine::Vec2(0, 0));  // alpha must be above the bound
}

}  // namespace
}  // namespace Client
