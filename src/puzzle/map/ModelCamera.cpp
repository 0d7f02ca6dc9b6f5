/*
 * Frames the design area when the camera component is created, and builds the home model on
 * request. InitRenderTexture makes the model once as a child of this object, and later calls only
 * set up its home view again.
 */
#include "puzzle/map/ModelCamera.h"

#include "base/LogManager.h"
#include "config/ToolsFunctions.h"
#include "engine/base/TypeRegistry.h"
#include "engine/device/Screen.h"
#include "puzzle/map/ModelCameraUser.h"
#include "puzzle/vision/PlayerStatus.h"
#include "puzzle/vision/VisionPlayerVariants.h"
#include "resource/RBlueprint.h"

namespace Client::Game::Map {

void ModelCamera::RegisterType() {
  engine::TypeRegistry::Get()
      .Add<ModelCamera, engine::SceneBehaviour>(kTypeName)
      .Field("devHeight", &ModelCamera::devHeight)
      .Field("devWidth", &ModelCamera::devWidth);
}

void ModelCamera::OnCreate() {
  if (!camera) camera = engine::Ref<engine::Camera>(sceneObject().GetComponent<engine::Camera>());
  ToolsFunctions::SetActive(&sceneObject(), false);
  engine::Camera* cam = camera.get();
  if (!cam) return;
  const float w = static_cast<float>(engine::Screen::width());
  // A height of 0 becomes 1 because the ratio below divides by it.
  const float h = static_cast<float>(engine::Screen::height() > 0 ? engine::Screen::height() : 1);
  // The orthographic size is half the visible height. With the default 16.24 by 10 area, a 2000 by
  // 1000 screen has ratio 2, above 1.624, so the size is 16.24 * 0.5 / 2 = 4.06 and exactly 16.24
  // units fit across. Narrower screens get 5.
  const float size = (devHeight > 0 && w / h > devWidth / devHeight) ? devWidth * 0.5f * h / w : devHeight * 0.5f;
  cam->set_orthographicSize(size);
  engine::Transform& t = cam->transform();
  // For that 2000 by 1000 screen the lift is (5 - 4.06) / 2 = 0.47; it is 0 when the full height
  // shows. Depth is kept.
  t.set_position(engine::Vec3(0, (devHeight * 0.5f - size) * 0.5f, t.position().z));
}

void ModelCamera::InitRenderTexture() {
  if (m_BookObject) {
    InitHomeView();
    return;
  }
  engine::SceneObject* model = RBlueprint::Instantiate(std::string(kModelPath), &transform());
  // The reference stays empty on failure, so the next call tries to load the model again.
  if (!model) {
    LogManager::LogError("ModelCamera.InitRenderTexture: no model at " + std::string(kModelPath));
    return;
  }
  m_BookObject = engine::Ref<engine::SceneObject>(model);
  engine::Transform& t = model->transform();
  t.set_position(kModelPosition);
  t.set_localScale(kModelScale);
  t.set_localRotation(engine::Quat::Euler(kModelEuler));
  InitHomeView();
  // The camera is handed over only when the model is made, so the camera reference must be set by
  // then.
  if (auto* user = model->GetComponentInChildren<IModelCameraUser>(true)) user->SetModelCamera(camera);
  ToolsFunctions::SetLayer(model, kModelLayer, true);
}

void ModelCamera::InitHomeView() {
  engine::SceneObject* model = m_BookObject.get();
  if (!model) return;
  if (auto* view = model->GetComponentInChildren<Vision::VisionPlayerHomeBooker>(true))
    view->Init(3, static_cast<int>(Vision::PlayerStatus::HomeIdle), 10001);
}

}  // namespace Client::Game::Map
