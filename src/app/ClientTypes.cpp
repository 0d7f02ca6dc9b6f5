#include "app/ClientTypes.h"

#include "account/RegisterTypes.h"
#include "account/pay/RegisterTypes.h"
#include "account/rewards/RegisterTypes.h"
#include "adventure/RegisterTypes.h"
#include "app/CodingScene.h"
#include "app/LowerLayerWiring.h"
#include "app/RegisterTypes.h"
#include "course/RegisterTypes.h"
#include "editor/RegisterTypes.h"
#include "engine/anim/RegisterTypes.h"
#include "engine/assets/RegisterTypes.h"
#include "engine/audio/RegisterTypes.h"
#include "engine/base/TypeGroups.h"
#include "engine/physics/RegisterTypes.h"
#include "engine/render/RegisterTypes.h"
#include "engine/ui/RegisterTypes.h"
#include "platform/RegisterTypes.h"
#include "platform/share/RegisterTypes.h"
#include "platform/web/RegisterTypes.h"
#include "puzzle/map/CodingCameraControl.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/RegisterTypes.h"
#include "puzzle/vision/RegisterTypes.h"
#include "resource/RegisterTypes.h"
#include "ui/RegisterTypes.h"
#include "ui/RequestFeedbackWindows.h"
#include "works/community/RegisterTypes.h"
#include "works/RegisterTypes.h"
#include "works/message/RegisterTypes.h"

namespace Client {

void RegisterClientTypes() {
  WireLowerLayers();
  engine::assets::RegisterTypes();
  engine::render::RegisterTypes();
  engine::audio::RegisterTypes();
  engine::physics::RegisterTypes();
  engine::anim::RegisterTypes();
  core::RegisterTypes();
  CodingScene::RegisterType();
  Game::Map::CodingCameraControl::RegisterType();
  Game::Role::RegisterTypes();  // with the cell and puzzle NPC kinds
  Game::Role::RegisterPlayerTypes();
  Game::Vision::RegisterTypes();
  Bridges::RegisterTypes();
  resource::RegisterTypes();

  // The engine's and the client's window frameworks and the feature libraries, none of
  // which a level run looks up, register their types when a lookup first misses (a
  // scene, a template or a window naming one), in this order until what was asked for
  // is there. What they install besides is installed now: the request feedback, the
  // level stage and the roads the server's answers take (the login's, the holiday
  // lesson's, the reminders') are needed whether or not one of their types has been
  // looked up.
  ui::InstallRequestFeedback();
  Adventure::InstallRoadAndStage();
  Account::InstallRoad();
  Course::InstallRoad();
  using engine::TypeGroups;
  TypeGroups::Defer(&engine::ui::RegisterTypes);
  TypeGroups::Defer(&ui::RegisterTypesOnly);
  TypeGroups::Defer(&Adventure::RegisterTypesOnly);
  TypeGroups::Defer(&Editor::RegisterTypes);
  TypeGroups::Defer(&Share::RegisterTypes);
  TypeGroups::Defer(&Web::RegisterTypes);
  TypeGroups::Defer(&Account::RegisterTypesOnly);
  TypeGroups::Defer(&Pay::RegisterTypes);
  TypeGroups::Defer(&Rewards::RegisterTypes);
  TypeGroups::Defer(&Course::RegisterTypesOnly);
  TypeGroups::Defer(&Works::RegisterCommunityTypes);
  TypeGroups::Defer(&Works::RegisterMessageTypes);
  TypeGroups::Defer(&Works::RegisterWorksTypes);
}

}  // namespace Client
