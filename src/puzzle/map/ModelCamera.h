#pragma once
// The camera that frames the 3D model of the main character on the home
// screen. It keeps the design area (devWidth x devHeight world units) in view:
// on screens wider than the design the whole width shows and the camera is
// lifted by half the spare height; otherwise the whole height shows.

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/scene/SceneObject.h"

namespace Client::Game::Map {

class ModelCamera : public engine::SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "Client.Game.Map.ModelCamera";
  static constexpr const char* kModelPath = "Kelmarks/CommonModel/homeBook";
  static constexpr int kModelLayer = 8;
  static void RegisterType();

  // The model's place, size and turn under the camera. The turn is 25 degrees
  // about x (looking slightly down on it) and 180 about y (facing the camera).
  static constexpr engine::Vec3 kModelPosition{-3.14f, -1.37f, -5.54f};
  static constexpr engine::Vec3 kModelScale{3, 3, 3};
  static constexpr engine::Vec3 kModelEuler{25, 180, 0};

  // Makes the model on first use (or sets its home view up again).
  void InitRenderTexture();

  void OnCreate() override;

  engine::SceneObject* bookObject() const { return m_BookObject.get(); }

  float devHeight = 10.0f;
  float devWidth = 16.24f;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::SceneObject> m_shadow;

 private:
  void InitHomeView();
  engine::Ref<engine::SceneObject> m_BookObject;
};

}  // namespace Client::Game::Map
