#include "UiFixture.h"

#include <functional>
#include <utility>
#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectUtil.h"

namespace engine::test {
namespace {

TEST_F(UiTest, StretchedRectOffsetsAndSizeAlongTheAnchors) {
  host_->Step(1);  // the canvas covers the 1334 x 750 screen
  SceneObject& o = SceneObject::Create("panel", &canvasObject_->transform());
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAll({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40});
  EXPECT_EQ(rt.size(), Vec2(1314, 710));
  EXPECT_EQ(rt.offsetMin(), Vec2(10, 20));
  EXPECT_EQ(rt.offsetMax(), Vec2(-10, -20));

  // Moving one edge keeps the other where it was.
  rt.set_offsetMin({30, 20});
  EXPECT_EQ(rt.size(), Vec2(1294, 710));
  EXPECT_EQ(rt.offsetMax(), Vec2(-10, -20));
  EXPECT_EQ(rt.anchoredPosition(), Vec2(10, 0));

  // A size along stretched anchors becomes a size delta against the parent.
  rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(rt.size().x, 100);
  EXPECT_FLOAT_EQ(rt.sizeDelta().x, 100 - 1334);
  Vec3 corners[4];
  rt.GetWorldCorners(corners);  // lower-left, upper-left, upper-right, lower-right, in screen pixels
  EXPECT_EQ(corners[0], Vec3(627, 20, 0));
  EXPECT_EQ(corners[2], Vec3(727, 730, 0));

  Vec2 local;
  ASSERT_TRUE(RectUtil::ScreenPointToLocalPointInRectangle(rt, {667, 375}, nullptr, local));
  EXPECT_EQ(local, Vec2(-10, 0));
  EXPECT_TRUE(RectUtil::RectangleContainsScreenPoint(rt, {720, 700}));
  EXPECT_FALSE(RectUtil::RectangleContainsScreenPoint(rt, {740, 700}));
  // Shrunk to nothing along an axis, it covers no point.
  for (Vec3 scale : {Vec3(0, 1, 1), Vec3(1, 0, 1), Vec3(0, 0, 0)}) {
    rt.set_localScale(scale);
    EXPECT_FALSE(RectUtil::RectangleContainsScreenPoint(rt, {677, 375})) << scale.x << "," << scale.y;
  }
  rt.set_localScale({1, 1, 1});
  EXPECT_TRUE(RectUtil::RectangleContainsScreenPoint(rt, {677, 375}));

  // The rect follows its parent's size: the size delta stays.
  auto& canvasRect = static_cast<RectTransform&>(canvasObject_->transform());
  canvas_->GetComponent<CanvasScaler>()->set_uiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  host_->SetScreen(1000, 750);
  EXPECT_FLOAT_EQ(canvasRect.size().x, 1000);
  EXPECT_FLOAT_EQ(rt.size().y, 710);
  EXPECT_FLOAT_EQ(rt.size().x, 1000 - 1234);
}

// World corners of a rect two levels down, asked before and after each
// change of a rect above it, against the corners worked out up the tree.
TEST_F(UiTest, WorldCornersFollowTheRectsAboveThem) {
  host_->Step(1);
  auto& outer = SceneObject::Create("outer", &canvasObject_->transform()).AddComponent<RectTransform>();
  outer.SetAll({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
  auto& inner = SceneObject::Create("inner", &outer.transform()).AddComponent<RectTransform>();
  inner.SetAll({0, 0}, {1, 1}, {0, 1}, {10, -10}, {-40, -40});
  auto& leaf = SceneObject::Create("leaf", &inner.transform()).AddComponent<RectTransform>();
  leaf.SetAll({1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 20});
  auto upTheTree = [](const Transform& t, Vec3 p) {
    for (const Transform* at = &t; at; at = at->parent())
      p = at->localPosition() + at->localRotation() * Vec3::Scale(at->localScale(), p);
    return p;
  };
  auto expectCorners = [&](const char* after) {
    SCOPED_TRACE(after);
    Vec3 world[4], local[4];
    leaf.GetWorldCorners(world);
    leaf.GetLocalCorners(local);
    for (int i = 0; i < 4; ++i) {
      const Vec3 want = upTheTree(leaf, local[i]);
      EXPECT_NEAR(world[i].x, want.x, 1e-3);
      EXPECT_NEAR(world[i].y, want.y, 1e-3);
    }
  };
  expectCorners("placed");
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"outer resized", [&] { outer.set_sizeDelta({500, 260}); }},
      {"outer moved", [&] { outer.set_anchoredPosition({-30, 12}); }},
      {"outer pivot", [&] { outer.set_pivot({0, 0}); }},
      {"inner edge", [&] { inner.set_offsetMin({25, 5}); }},
      {"inner scaled", [&] { inner.transform().set_localScale({0.5f, 2, 1}); }},
      {"inner turned", [&] { inner.transform().set_localEulerAngles({0, 0, 90}); }},
      {"outer set at once", [&] { outer.SetAll({0, 0}, {1, 1}, {0.5f, 0.5f}, {3, 4}, {-100, -100}); }},
      {"screen resized", [&] { host_->SetScreen(1000, 600); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    expectCorners(what);
  }
  // A known place: the leaf's lower-right corner 5 units in from the inner
  // rect's, on a canvas scaled to the new screen.
  inner.transform().set_localEulerAngles({0, 0, 0});
  inner.transform().set_localScale({1, 1, 1});
  const float unit = canvasObject_->transform().lossyScale().x;
  Vec3 leafCorners[4], innerCorners[4];
  leaf.GetWorldCorners(leafCorners);
  inner.GetWorldCorners(innerCorners);
  EXPECT_NEAR(leafCorners[3].x, innerCorners[3].x - 5 * unit, 1e-3);
  EXPECT_NEAR(leafCorners[3].y, innerCorners[3].y + 5 * unit, 1e-3);
}

TEST_F(UiTest, ScalerMatchesWidthOrHeightOfTheReferenceResolution) {
  struct Case {
    int width, height;
    float match;
    float scale;  // the canvas's rect is the screen divided by it
  };
  const Case cases[] = {
      {1334, 750, 0, 1.0f},          {1920, 1080, 0, 1920 / 1334.0f}, {2160, 1080, 1, 1080 / 750.0f},
      {2160, 1080, 0, 2160 / 1334.0f}, {2048, 1536, 0.5f, std::sqrt((2048 / 1334.0f) * (1536 / 750.0f))},
  };
  auto* scaler = canvas_->GetComponent<CanvasScaler>();
  auto& rt = static_cast<RectTransform&>(canvasObject_->transform());
  for (const Case& c : cases) {
    scaler->set_matchWidthOrHeight(c.match);
    host_->SetScreen(c.width, c.height);
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_NEAR(canvas_->scaleFactor(), c.scale, 1e-4f) << what;
    EXPECT_NEAR(rt.size().x, c.width / c.scale, 0.01f) << what;
    EXPECT_NEAR(rt.size().y, c.height / c.scale, 0.01f) << what;
    EXPECT_NEAR(rt.position().x, c.width / 2.0f, 0.01f) << what;  // centred on the screen
  }
}

TEST_F(UiTest, AnImagesNativeSizeIsItsSpritesPixels) {
  Texture2D texture(128, 64, Color::white());
  auto sprite = Sprite::Create(texture, {0, 0, 96, 40}, {0.5f, 0.5f});
  SceneObject& o = SceneObject::Create("picture", &canvasObject_->transform());
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAll({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});  // stretched over the canvas
  auto& image = o.AddComponent<Image>();
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rt, 0), 0);  // no sprite: no size of its own
  image.set_sprite(sprite.get());
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rt, 0), 96);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rt, 1), 40);
  image.SetNativeSize();
  EXPECT_EQ(rt.size(), Vec2(96, 40));
  EXPECT_EQ(rt.anchorMax(), rt.anchorMin());
  sprite.reset();  // a freed sprite leaves the picture plain
  EXPECT_EQ(image.sprite(), nullptr);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rt, 0), 0);
}

}  // namespace
}  // namespace engine::test
