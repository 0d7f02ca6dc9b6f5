#include "editor/UICodingWindow.h"

#include "core/messaging/BusKeys.h"
#include "engine/base/TypeRegistry.h"
#include "editor/UIEditFuncPanel.h"
#include "engine/device/Screen.h"
#include "engine/scene/Engine.h"
#include "resource/PathUtils.h"
#include "resource/RBlueprint.h"
#include "puzzle/map/CodingCameraControl.h"
#include "puzzle/map/MapMgrCamera.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/PlayerMgr.h"

namespace Client {

namespace Keys = Messaging::Bus::Keys;

void UICodingWindow::RegisterType() {
  engine::TypeRegistry::Get()
      .Add<UICodingWindow, WWindow>(kTypeName)
      .Field("blockScrollView", &UICodingWindow::blockScrollView);
}

UIEditFuncPanel* UICodingWindow::CreateEditFuncPanel(engine::Transform* parent) {
  engine::SceneObject* obj = RBlueprint::Instantiate(PathUtils::CombinePath(RBlueprint::kBlueprintUIPath, UIEditFuncPanel::kName), parent);
  if (!obj) return nullptr;
  obj->set_name("EditFuncPanel");
  UIEditFuncPanel* panel = obj->GetComponentInChildren<UIEditFuncPanel>(true);
  if (!panel) {
    engine::DestroyImmediate(obj);
    return nullptr;
  }
  panel->Initialize();
  return panel;
}

void UICodingWindow::Init() {
  WWindow::Init();
  m_IsGameStart = false;
  Subcribe<int>(Keys::coding_start_game, MessageHandler<int>(this, &UICodingWindow::OnIntMessage));
  Subcribe<engine::Vec2>(Keys::coding_init_camera, MessageHandler<engine::Vec2>(this, &UICodingWindow::OnVec2Message));
}

void UICodingWindow::OnIntMessage(const std::string& key, const int&) {
  if (key == Keys::coding_start_game) m_IsGameStart = true;
}

void UICodingWindow::OnVec2Message(const std::string& key, const engine::Vec2& value) {
  if (key == Keys::coding_init_camera) InitMainCamera(value);
}

float UICodingWindow::BlockEditorScreenWidth() const {
  const engine::RectTransform* view = blockScrollView.get();
  const auto* own = dynamic_cast<const engine::RectTransform*>(&sceneObject().transform());
  if (!view || !own || own->rect().width <= 0) return 0;
  return view->rect().width * (static_cast<float>(engine::Screen::width()) / own->rect().width);
}

void UICodingWindow::InitMainCamera(engine::Vec2 mapSize) {
  Game::Map::CodingCameraControl* control = Game::Map::MapMgrCamera::mapCameraControl();
  if (!control) return;
  engine::Transform* follow = nullptr;
  if (const Game::Role::Player* primary = Game::Role::PlayerMgr::Singleton().primary())
    if (engine::SceneObject* view = primary->viewObject()) follow = &view->transform();
  control->InitCamera(BlockEditorScreenWidth(), follow, mapSize);
  control->set_isBegin(false);
}

}  // namespace Client
