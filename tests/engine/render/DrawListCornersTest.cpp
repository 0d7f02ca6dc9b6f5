// A picture is drawn exactly where the engine's own point conversions put it:
// the draw list's corners of a turned, scaled, nested picture on a world canvas
// seen through a perspective camera are, to the last bit, its rectangle's
// corners taken through the transform and the camera one point at a time (so
// a press on what shows lands on what the hit test finds).

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

TEST(DrawListCorners, AQuadsCornersAreItsRectanglesCornersThroughTheTransformAndTheCamera) {
  TestHostOptions o;
  o.screenWidth = 640;
  o.screenHeight = 480;
  TestHost host(o);
  SceneObject& cam = SceneObject::Create("Main Camera");
  cam.transform().set_position({0.3f, -0.2f, -12});
  cam.transform().set_rotation(Quat::Euler(4, -7, 2));
  Camera& camera = cam.AddComponent<Camera>();
  camera.set_orthographic(false);
  SceneObject& root = SceneObject::Create("Canvas");
  root.AddComponent<RectTransform>().set_sizeDelta({400, 300});
  root.AddComponent<Canvas>().set_renderMode(RenderMode::WorldSpace);
  root.transform().set_localScale({0.01f, 0.01f, 0.01f});
  root.transform().set_rotation(Quat::Euler(10, 20, 5));
  SceneObject& panel = SceneObject::Create("panel", &root.transform());
  auto& prt = panel.AddComponent<RectTransform>();
  prt.SetAll({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-37.25f, 12.5f}, {160, 90});
  prt.set_localRotation(Quat::Euler(0, 0, 33));
  prt.set_localScale({1.5f, -0.75f, 1});
  SceneObject& pic = SceneObject::Create("picture", &panel.transform());
  auto& rt = pic.AddComponent<RectTransform>();
  rt.SetAll({0, 0}, {0, 0}, {0.3f, 0.6f}, {21.5f, -8.125f}, {55.5f, 31.25f});
  rt.set_localRotation(Quat::Euler(0, 25, -12));
  pic.AddComponent<Image>().set_color(Color(0.2f, 0.6f, 0.9f, 1));
  host.Step();

  const DrawList list = Graphics::BuildDrawList();
  ASSERT_EQ(list.passes.size(), 1u);
  ASSERT_EQ(list.passes[0].quads.size(), 1u);
  const DrawQuad& q = list.passes[0].quads[0];
  const Rect r = rt.rect();
  const Vec3 corners[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
  for (int i = 0; i < 4; ++i) {
    const Vec3 s = camera.WorldToScreenPoint(rt.TransformPoint(corners[i]));
    EXPECT_EQ(q.p[i].x, s.x) << "corner " << i;
    EXPECT_EQ(q.p[i].y, s.y) << "corner " << i;
  }
  // A turned quad: no two corners share a column or a row.
  EXPECT_NE(q.p[0].x, q.p[1].x);
  EXPECT_NE(q.p[0].y, q.p[3].y);
}

}  // namespace
}  // namespace engine
