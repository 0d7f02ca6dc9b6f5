// Camera projection: round trips on the phone screens the client meets, and
// the framing the coding camera relies on.

#include <gtest/gtest.h>

#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"

namespace engine {
namespace {

// Checks the camera's mapping between screen pixels and world points, and the rules for choosing
// and ordering cameras. The parameterised test sets a screen size, takes points to the world and
// back, and compares the edges of the view with the orthographic size. The plain tests cover the
// main camera, the order by depth, and a camera whose pixel size comes from a render texture.
struct ScreenCase {
  int width, height;
  float size;
};

class CameraRoundTrip : public ::testing::TestWithParam<ScreenCase> {
 protected:
  TestHost host;
};

TEST_P(CameraRoundTrip, ScreenAndWorldPointsMapBothWays) {
  const ScreenCase c = GetParam();
  Screen::SetResolution(c.width, c.height);
  SceneObject& o = SceneObject::Create("Main Camera");
  o.set_tag("MainCamera");
  o.transform().set_position({3.5f, 6.25f, -10});
  Camera& cam = o.AddComponent<Camera>();
  cam.set_orthographicSize(c.size);
  ASSERT_EQ(Camera::main(), &cam);
  EXPECT_FLOAT_EQ(cam.aspect(), static_cast<float>(c.width) / c.height);

  // The z of a screen point is its distance from the camera. The list takes both opposite corners,
  // the centre, and an odd point at another depth.
  for (Vec3 s : {Vec3(0, 0, 10), Vec3(c.width / 2.0f, c.height / 2.0f, 10), Vec3(c.width, c.height, 10),
                 Vec3(123.5f, 987.25f, 3)}) {
    const Vec3 w = cam.ScreenToWorldPoint(s);
    const Vec3 back = cam.WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, s.x, 2e-3);
    EXPECT_NEAR(back.y, s.y, 2e-3);
    EXPECT_NEAR(back.z, s.z, 1e-4);
  }
  // The edges of the view: size units above and below, size x aspect to the sides.
  const Vec3 lowerLeft = cam.ScreenToWorldPoint({0, 0, 10});
  // For 1920 x 1080 at size 4.4 the left edge is 3.5 - 4.4 x 1.7778 = -4.322, the lower edge 6.25
  // - 4.4 = 1.85.
  EXPECT_NEAR(lowerLeft.x, 3.5f - c.size * c.width / c.height, 1e-4);
  EXPECT_NEAR(lowerLeft.y, 6.25f - c.size, 1e-4);
  EXPECT_NEAR(lowerLeft.z, 0.0f, 1e-5);
  // One pixel is 2 x size / H world units.
  const Vec3 a = cam.ScreenToWorldPoint({100, 100, 10});
  const Vec3 b = cam.ScreenToWorldPoint({100, 101, 10});
  EXPECT_NEAR(b.y - a.y, 2 * c.size / c.height, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraRoundTrip,
                         ::testing::Values(ScreenCase{1920, 1080, 4.4f}, ScreenCase{1920, 1080, 5.0f},
                                           ScreenCase{2160, 1080, 4.4f}, ScreenCase{2160, 1080, 5.0f}));

TEST(Camera, MainIsTheFirstEnabledTaggedCameraAndOrderFollowsDepth) {
  TestHost host;
  SceneObject& a = SceneObject::Create("ui");
  Camera& ui = a.AddComponent<Camera>();
  ui.set_depth(5);
  SceneObject& b = SceneObject::Create("main");
  b.set_tag("MainCamera");
  Camera& main = b.AddComponent<Camera>();
  main.set_depth(-1);
  EXPECT_EQ(Camera::main(), &main);
  // The main camera was added second but comes first, as -1 is below 5.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&main, &ui}));
  main.set_enabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Enabled again before it is destroyed, so that the null below comes from the destruction and
  // not from the switch.
  main.set_enabled(true);
  Destroy(b);
  host.Step();
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&ui}));
}

TEST(Camera, ARenderTextureTargetSetsThePixelSizeAndRaysGoForward) {
  TestHost host;
  RenderTexture rt(256, 128);
  SceneObject& o = SceneObject::Create("model camera");
  Camera& cam = o.AddComponent<Camera>();
  cam.set_targetTexture(&rt);
  EXPECT_EQ(cam.pixelWidth(), 256);
  EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
  const Ray r = cam.ScreenPointToRay(Vec2(128, 64));
  EXPECT_NEAR(r.direction.z, 1.0f, 1e-6);
  // The camera stands at the origin, so the ray's start on the near plane has z equal to the near
  // distance.
  EXPECT_NEAR(r.origin.z, cam.nearClipPlane(), 1e-6);
  cam.set_orthographic(false);
  // In perspective the world offset of a pixel grows with depth, so this trip back also tests the
  // division by depth.
  const Vec3 w = cam.ScreenToWorldPoint({10, 20, 7});
  const Vec3 s = cam.WorldToScreenPoint(w);
  EXPECT_NEAR(s.x, 10, 1e-3);
  EXPECT_NEAR(s.y, 20, 1e-3);
}

}  // namespace
}  // namespace engine
