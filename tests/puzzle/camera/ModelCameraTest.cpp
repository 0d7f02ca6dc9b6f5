// The home screen's model camera (framing and the model it makes) and the
// story camera fit.

#include <gtest/gtest.h>

#include <cmath>

#include "adventure/RegisterTypes.h"
#include "adventure/story/UIStoryAnimWindow.h"
#include "core/SingletonComponentBase.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "puzzle/map/ModelCamera.h"
#include "puzzle/vision/RegisterTypes.h"
#include "puzzle/vision/VisionPlayerVariants.h"

namespace Client::Game::Map {
namespace {

struct ScreenCase {
  int width, height;
  float size, y;
};

engine::TestHostOptions Screen(int w, int h) {
  engine::TestHostOptions o;
  o.screenWidth = w;
  o.screenHeight = h;
  return o;
}

class ModelFraming : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ModelFraming, KeepsTheDesignAreaInView) {
  const ScreenCase c = GetParam();
  engine::TestHost host(Screen(c.width, c.height));
  engine::SceneObject& o = engine::SceneObject::Create("ModelCamera");
  o.transform().set_position({5, 5, -20});
  auto& cam = o.AddComponent<engine::Camera>();
  auto& model = o.AddComponent<ModelCamera>();
  EXPECT_FALSE(o.activeSelf());  // the camera waits switched off until the home screen needs it
  EXPECT_EQ(model.camera.get(), &cam);
  EXPECT_NEAR(cam.orthographicSize(), c.size, 1e-3);
  EXPECT_NEAR(o.transform().position().x, 0.0f, 1e-6);
  EXPECT_NEAR(o.transform().position().y, c.y, 1e-3);
  EXPECT_FLOAT_EQ(o.transform().position().z, -20.0f);
}

// 16.24 : 10 is the design; a wider screen shows the whole design width and
// lifts the camera by half the spare height.
INSTANTIATE_TEST_SUITE_P(Screens, ModelFraming,
                         ::testing::Values(ScreenCase{2340, 1080, 16.24f * 0.5f * 1080 / 2340, (5 - 3.7477f) * 0.5f},
                                           ScreenCase{1920, 1080, 16.24f * 0.5f * 1080 / 1920, (5 - 4.5675f) * 0.5f},
                                           ScreenCase{1024, 768, 5.0f, 0.0f}));

TEST(ModelCamera, MakesTheModelOnceTurnedToFaceTheCameraOnItsLayer) {
  engine::TestHost host;
  Game::Vision::RegisterTypes();
  Adventure::RegisterTypes();
  SingletonComponentBase::ResetAllSingletons();
  engine::Resources::Clear();
  engine::SceneObject& o = engine::SceneObject::Create("ModelCamera");
  auto& model = o.AddComponent<ModelCamera>();
  o.AddComponent<engine::Camera>();
  model.camera = engine::Ref<engine::Camera>(o.GetComponent<engine::Camera>());
  model.InitRenderTexture();
  engine::SceneObject* book = model.bookObject();
  ASSERT_NE(book, nullptr) << host.log().Dump();
  EXPECT_EQ(book->transform().parent(), &o.transform());
  const engine::Vec3 p = book->transform().position();
  EXPECT_NEAR(p.x, -3.14f, 1e-4);
  EXPECT_NEAR(p.y, -1.37f, 1e-4);
  EXPECT_NEAR(p.z, -5.54f, 1e-4);
  EXPECT_EQ(book->transform().localScale(), engine::Vec3(3, 3, 3));
  // The turn the model is given: half round (facing the camera) and tilted 25
  // degrees. Its home view is set up after it (facing Down, at home idle).
  const engine::Vec3 forward = engine::Quat::Euler(ModelCamera::kModelEuler) * engine::Vec3::forward();
  EXPECT_LT(forward.z, -0.85f);
  EXPECT_NEAR(std::asin(std::fabs(forward.y)) * 180.0f / 3.14159265f, 25.0f, 0.1f);
  auto* view = book->GetComponentInChildren<Game::Vision::VisionPlayerHomeBooker>(true);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isInit());
  EXPECT_EQ(book->layer(), ModelCamera::kModelLayer);
  for (const auto& child : book->children()) EXPECT_EQ(child->layer(), ModelCamera::kModelLayer);

  model.InitRenderTexture();  // again: the same model, its view set up again
  EXPECT_EQ(model.bookObject(), book);
  EXPECT_EQ(o.transform().childCount(), 1);
}

TEST(StoryCamera, FitsTheDesignAreaOfTheStories) {
  const ScreenCase cases[] = {{2340, 1080, 4.4308f, 0.4846f}, {1920, 1080, 5.4f, 0.0f}, {1024, 768, 5.4f, 0.0f}};
  for (const auto& c : cases) {
    engine::TestHost host(Screen(c.width, c.height));
    engine::SceneObject& o = engine::SceneObject::Create("Main Camera");
    o.transform().set_position({3, 3, -10});
    auto& cam = o.AddComponent<engine::Camera>();
    UIStoryAnimWindow::FitCamera(&cam);
    EXPECT_NEAR(cam.orthographicSize(), c.size, 1e-4) << c.width;
    EXPECT_NEAR(o.transform().position().y, c.y, 1e-4) << c.width;
    EXPECT_FLOAT_EQ(o.transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(o.transform().position().z, -10.0f);
  }
  UIStoryAnimWindow::FitCamera(nullptr);  // nothing for no camera
}

}  // namespace
}  // namespace Client::Game::Map
