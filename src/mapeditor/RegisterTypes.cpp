/*
 * Makes the map editor's components known to the type registry, after the game, window and coding
 * types they build on. It runs as one straight sequence, and all registrations go into the single
 * registry that TypeRegistry::Get returns.
 */
#include "mapeditor/RegisterTypes.h"

#include "editor/RegisterTypes.h"
#include "engine/base/TypeRegistry.h"
#include "mapeditor/MECameraControl.h"
#include "mapeditor/MEWindowHelper.h"
#include "mapeditor/MainEntrance.h"
#include "mapeditor/MapContainer.h"
#include "mapeditor/MapElement.h"
#include "mapeditor/ModalHelper.h"
#include "puzzle/role/CellNpcTypes.h"
#include "puzzle/role/NpcPuzzleTypes.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/RegisterTypes.h"
#include "puzzle/vision/RegisterTypes.h"
#include "ui/RegisterTypes.h"

namespace Client::MapEditor {

void RegisterTypes() {
  Game::Role::RegisterTypes();
  Game::Role::RegisterPlayerTypes();
  Game::Role::RegisterCellNpcTypes();
  Game::Role::RegisterPuzzleNpcTypes();
  Game::Vision::RegisterTypes();
  ui::RegisterTypes();
  // The embedded coding window with its palette and block views.
  Editor::RegisterTypes();

  auto& r = engine::TypeRegistry::Get();
  // Each component is added with SceneBehaviour as its base and is found by its kTypeName, so
  // changing that string changes the name it is looked up by.
  r.Add<MainEntrance, engine::SceneBehaviour>(MainEntrance::kTypeName);
  // Each Field call ties a name to a member; the string has to follow the data that uses it, not
  // just the member's spelling.
  r.Add<MapContainer, engine::SceneBehaviour>(MapContainer::kTypeName)
      .Field("outlineMaterials", &MapContainer::outlineMaterials)
      .Field("friendIdBlueprint", &MapContainer::friendIdBlueprint)
      .Field("triggerSprite", &MapContainer::triggerSprite)
      .Field("routeSprite", &MapContainer::routeSprite);
  r.Add<MapElement, engine::SceneBehaviour>(MapElement::kTypeName);
  r.Add<MECameraControl, engine::SceneBehaviour>(MECameraControl::kTypeName)
      .Field("showMapWidth", &MECameraControl::showMapWidth);
  r.Add<MEWindowHelper, engine::SceneBehaviour>(MEWindowHelper::kTypeName)
      .Field("TopLeftEdit", &MEWindowHelper::TopLeftEdit)
      .Field("StartBtn", &MEWindowHelper::StartBtn)
      .Field("Trash", &MEWindowHelper::Trash);
  // No fields are registered here: the pool sets the template name and flag, and Open sets the
  // click action.
  r.Add<ModalHelper, engine::SceneBehaviour>(ModalHelper::kTypeName);
}

}  // namespace Client::MapEditor
