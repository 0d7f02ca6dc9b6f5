#pragma once
// Sets up the Login scene, which the log-out flows load directly: the
// background colour, the loading animation under aniParent, the begin window,
// and the camera sized to the screen.

#include "engine/scene/SceneBehaviour.h"
#include "engine/scene/Transform.h"

namespace engine {
class Camera;
}

namespace Client {

class ReLogin : public engine::SceneBehaviour {
 public:
  void OnCreate() override;
  // Orthographic size 4.4 below an integer screen ratio of 2; otherwise
  // height x 8.12 / width with the camera raised to (5 - size) - 1.8.
  static void FitLoadingCamera(engine::Camera& camera, int screenWidth, int screenHeight);

  engine::Ref<engine::Transform> aniParent;
};

}  // namespace Client
