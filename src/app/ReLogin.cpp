/*
 * Prepares the scene in one pass at creation, with no waiting. A missing camera or animation
 * template skips only its own steps, and the begin window is shown regardless.
 */
#include "app/ReLogin.h"

#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "resource/RBlueprint.h"
#include "ui/UIManager.h"

namespace Client {

void ReLogin::FitLoadingCamera(engine::Camera& camera, int screenWidth, int screenHeight) {
  // A height of 0 yields ratio 0 and the fixed size, which avoids dividing by zero. At 2000 x 1000
  // the ratio is 2, the size 4.06 and y = 5 - 4.06 - 1.8 = -0.86.
  const int ratio = screenHeight > 0 ? screenWidth / screenHeight : 0;
  if (ratio < 2) {
    camera.set_orthographicSize(4.4f);
    return;
  }
  const float size = static_cast<float>(screenHeight) * 8.12f / static_cast<float>(screenWidth);
  camera.set_orthographicSize(size);
  engine::Transform& t = camera.transform();
  engine::Vec3 p = t.position();
  p.y = (5.0f - size) - 1.8f;
  t.set_position(p);
}

void ReLogin::OnCreate() {
  engine::Camera* camera = engine::Camera::main();
  if (camera) camera->set_backgroundColor({0.09019608f, 0.08627451f, 0.3137255f, 1.0f});
  if (engine::Blueprint* anim = RBlueprint::Load(RBlueprint::kBlueprintAnimPath, "LoadingAnim/LoadingAnim"))
    RBlueprint::Instantiate(anim, aniParent.get());
  UIManager::ShowWindow("Kelmarks/UI/Login/UIBeginGameWindow");
  UIManager::HideWindow("Kelmarks/UI/Common/UILoadingWindow");
  if (camera) FitLoadingCamera(*camera, engine::Screen::width(), engine::Screen::height());
}

}  // namespace Client
