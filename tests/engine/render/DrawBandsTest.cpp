// The screen drawn in bands on several threads is the screen one thread draws,
// pixel for pixel: world sprites and a turned lit box behind a canvas of
// overlapping pictures (enlarged, at their own size, mirrored, turned, half
// transparent), nested masks, a group's fade and text, drawn whole and again
// where something moved.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FlatRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Where two screens first differ ("" when they are the same).
std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width) {
  if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) {
      const size_t pixel = i / 4;
      return "pixel " + std::to_string(pixel % width) + " of row " + std::to_string(pixel / width) + " from the top";
    }
  return "";
}

class DrawBandsTest : public ::testing::Test {
 protected:
  TestHost host{[] {
    TestHostOptions o;
    o.screenWidth = 643;  // neither the width nor the height whole tiles
    o.screenHeight = 419;
    return o;
  }()};
  std::unique_ptr<Texture2D> picture = std::make_unique<Texture2D>(23, 17);
  std::unique_ptr<Sprite> sprite;
  std::unique_ptr<Mesh> box = std::make_unique<Mesh>();
  RectTransform* moving = nullptr;

  FlatRenderer& renderer() { return dynamic_cast<FlatRenderer&>(Graphics::renderer()); }

  static RectTransform& Rect(Transform& parent, Vec2 pos, Vec2 size) {
    SceneObject& o = SceneObject::Create("r", &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAll({0, 0}, {0, 0}, {0, 0}, pos, size);
    return rt;
  }

  DrawBandsTest() {
    for (int y = 0; y < picture->height(); ++y)
      for (int x = 0; x < picture->width(); ++x)
        picture->SetPixel(x, y, Color(x / 22.0f, y / 16.0f, 0.4f, (x + 2 * y) % 5 ? 1.0f : 0.3f));
    sprite = Sprite::Create(*picture, {0, 0, 23, 17}, {0.5f, 0.5f}, 10);
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 0, -10});
    Camera& camera = cam.AddComponent<Camera>();
    camera.set_orthographicSize(2.0f);
    // The world: sprites and a turned box.
    for (int i = 0; i < 6; ++i) {
      SceneObject& o = SceneObject::Create("sprite");
      o.transform().set_position({-2.5f + i * 0.9f, -1.2f + (i % 3) * 0.8f, 0});
      auto& sr = o.AddComponent<SpriteRenderer>();
      sr.set_sprite(sprite.get());
      sr.set_color(Color(1, 1, 1, i % 2 ? 0.6f : 1.0f));
      sr.set_sortingOrder(i);
    }
    ShapeSpec s;
    s.shape = MeshShape::Box;
    s.size = {1.2f, 1.2f, 1.2f};
    s.color = Color(0.9f, 0.3f, 0.2f, 1);
    box->parts.push_back(MakeShape(s));
    SceneObject& b = SceneObject::Create("box");
    b.transform().set_position({1.2f, 0.4f, 0});
    b.transform().set_rotation(Quat::Euler(30, 40, 0));
    b.AddComponent<MeshRenderer>().set_mesh(box.get());
    // A canvas in front of it.
    SceneObject& root = SceneObject::Create("Canvas");
    root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.set_renderMode(RenderMode::ScreenSpaceCamera);
    canvas.set_worldCamera(&camera);
    RectTransform& m1 = Rect(root.transform(), {30, 20}, {580, 370});
    m1.sceneObject().AddComponent<Image>().set_color(Color(0.2f, 0.3f, 0.4f, 0.5f));
    m1.sceneObject().AddComponent<Mask>();
    RectTransform& m2 = Rect(m1, {50, 40}, {400, 260});
    m2.sceneObject().AddComponent<Image>().set_sprite(sprite.get());
    m2.sceneObject().AddComponent<Mask>();
    m2.sceneObject().AddComponent<CanvasGroup>().set_alpha(0.8f);
    Transform* parents[3] = {&root.transform(), &m1, &m2};
    for (int i = 0; i < 60; ++i) {
      const Vec2 at{static_cast<float>((i * 61) % 560) - 20.5f, static_cast<float>((i * 37) % 380) - 10.25f};
      // Enlarged, at the picture's own size, and long and thin.
      const Vec2 size = i % 3 == 0 ? Vec2(97, 71) : i % 3 == 1 ? Vec2(23, 17) : Vec2(180, 9);
      RectTransform& rt = Rect(*parents[i % 3], at, size);
      auto& img = rt.sceneObject().AddComponent<Image>();
      if (i % 4 != 3) img.set_sprite(sprite.get());
      img.set_color(Color(1, i % 5 == 0 ? 0.5f : 1.0f, 1, i % 2 ? 0.7f : 1.0f));
      if (i % 7 == 2) rt.set_localScale({-1, 1, 1});                 // mirrored
      if (i % 11 == 5) rt.set_localRotation(Quat::Euler(0, 0, 17));  // turned
    }
    for (int i = 0; i < 12; ++i) {
      RectTransform& rt = Rect(*parents[i % 2], {static_cast<float>((i * 83) % 500), static_cast<float>((i * 31) % 380)},
                               {200, 36});
      auto& t = rt.sceneObject().AddComponent<Text>();
      t.set_fontSize(20 + i);
      t.set_color(Color(0.1f * i, 0.2f, 0.9f, 1));
      t.set_text("第" + std::to_string(i) + "关 Band");
    }
    // A large half-transparent picture over it all, large enough that the area it leaves and takes is drawn in bands.
    moving = &Rect(root.transform(), {100, 80}, {300, 240});
    moving->sceneObject().AddComponent<Image>().set_sprite(sprite.get());
    moving->sceneObject().GetComponent<Image>()->set_color(Color(1, 1, 1, 0.6f));
    host.Step();
  }

  std::vector<uint8_t> Drawn(int threads) {
    renderer().set_drawThreads(threads);
    Graphics::RenderNow();
    return renderer().screenPixels();
  }
};

TEST_F(DrawBandsTest, AWholeScreenIsTheSameDrawnByOneThreadOrSeveral) {
  renderer().set_reuseUnchanged(false);
  const std::vector<uint8_t> one = Drawn(1);
  // Something of everything shows: not one colour all over.
  int differing = 0;
  for (size_t i = 4; i < one.size(); i += 4) differing += one[i] != one[0] || one[i + 1] != one[1];
  ASSERT_GT(differing, static_cast<int>(one.size() / 8));
  for (int threads : {2, 3, 4, 7}) EXPECT_EQ(FirstDifference(Drawn(threads), one, 643), "") << threads << " threads";
}

TEST_F(DrawBandsTest, WhatMovedIsDrawnAgainInBandsWithThePixelsOfAWholeDraw) {
  Drawn(4);
  for (Vec2 to : {Vec2(150, 110), Vec2(3.5f, 161.75f), Vec2(320, 12)}) {
    moving->set_anchoredPosition(to);
    host.Step();
    const std::vector<uint8_t> banded = Drawn(4);
    ASSERT_GT(renderer().lastDrawnArea().width, 0);
    ASSERT_LT(renderer().lastDrawnArea().width, 643);  // only the changed area
    renderer().set_reuseUnchanged(false);
    EXPECT_EQ(FirstDifference(Drawn(1), banded, 643), "") << "moved to " << to.x << ", " << to.y;
    renderer().set_reuseUnchanged(true);
  }
}

}  // namespace
}  // namespace engine
