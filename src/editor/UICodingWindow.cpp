#include "editor/UICodingWindow.h"

#include "core/messaging/BusKeys.h"
#include "engine/base/TypeRegistry.h"
#include "engine/device/Screen.h"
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
