#pragma once
// A component of the home screen's model that turns touches through the model
// camera: ModelCamera hands it its camera when it makes the model.

#include "engine/base/Object.h"
#include "engine/render/Camera.h"

namespace Client::Game::Map {

class IModelCameraUser {
 public:
  virtual ~IModelCameraUser() = default;
  virtual void SetModelCamera(const engine::Ref<engine::Camera>& camera) = 0;
};

}  // namespace Client::Game::Map
