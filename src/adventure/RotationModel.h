#pragma once
// Turns the home screen's character model by touch; `Camera` turns touches into
// rotation and is set by the model camera that makes the model.

#include "engine/base/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneBehaviour.h"

namespace Client {

class RotationModel : public engine::SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "Client.RotationModel";

  engine::Ref<engine::Camera> Camera;
};

}  // namespace Client
