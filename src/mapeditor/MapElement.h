#pragma once
// The component of every placed object of the edited map. It shows the
// object's record (plain or with offsets) in the scene: cell, size, depth,
// drawing order, direction, status, friend-group label and fine offsets. The
// record is the model's own, so every change made here is a change of the map.

#include <memory>
#include <vector>

#include "config/ActorConfig.h"
#include "engine/assets/AssetKinds.h"
#include "engine/base/Object.h"
#include "engine/scene/SceneBehaviour.h"
#include "puzzle/map/MapGridData.h"

namespace Client::Game::Role {
class Actor;
}

namespace Client::MapEditor {

using ActorInfo = ActorConfig::ActorInfo;
using Game::Map::MapGridData;
using Game::Map::MapGridDataEx;

enum class ElementCreateMode { Node = 0, Click = 1, Load = 2 };

class MapElement : public engine::SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.MapElement";
  static constexpr int MOUSE_BUTTON_LEFT = 0;
  static constexpr int MOUSE_BUTTON_RIGHT = 1;
  static constexpr int DEFAULT_FRIEND = -1;

  void Init(std::shared_ptr<MapGridData> mapGridData, const ActorInfo* info, engine::Transform* parent,
            const std::vector<engine::Material*>& materials, const engine::Sprite* triggerSprite,
            const engine::Sprite* routeSprite, ElementCreateMode createMode);

  const std::shared_ptr<MapGridData>& mapGridData() const { return m_MapGridData; }
  const ActorInfo* actorInfo() const { return m_ActorInfo; }
  ElementCreateMode createMode() const { return m_CreateMode; }
  // The game actor made for the element (none for kinds without an actor class).
  const std::shared_ptr<Game::Role::Actor>& actor() const { return m_Actor; }
  void set_actor(std::shared_ptr<Game::Role::Actor> a) { m_Actor = std::move(a); }

  // Set the size and answer the value now in the record.
  int SetWidth(int value);
  int SetHeight(int value);
  void SetZ(int z);
  void SetOrderLayer(int value);
  void SetStatus(int value);
  void SetDirect(int value);
  void SetFriend(int value);
  void SetTarget(int value);

  bool IsEx() const;
  // Turns the record into one with offsets (true) or back into a plain one.
  void SetEx(bool value);
  double SetOffsetX(double value);
  double SetOffsetY(double value);
  double SetOffsetW(double value);
  double SetOffsetH(double value);
  double GetOffsetX() const;
  double GetOffsetY() const;
  double GetOffsetW() const;
  double GetOffsetH() const;

  void ShowFriendId(int value);
  // Held (true): drawn 1.1 times larger with the outline material.
  void Zoom(bool value);
  // Snaps the dropped element to whole cells inside the map.
  void RestrictPos();
  // Takes the record out of the model and destroys the object at once.
  void Delete();

 private:
  MapGridDataEx* ex() const;
  // The record's size with the offsets of a record with offsets.
  void ApplySize();
  void ApplyPosition();
  void ShowDirection();

  std::vector<engine::Ref<engine::Material>> m_Materials;
  engine::Ref<const engine::Sprite> m_TriggerSprite;
  engine::Ref<const engine::Sprite> m_RouteSprite;
  std::shared_ptr<MapGridData> m_MapGridData;
  const ActorInfo* m_ActorInfo = nullptr;
  ElementCreateMode m_CreateMode = ElementCreateMode::Node;
  std::shared_ptr<Game::Role::Actor> m_Actor;
};

}  // namespace Client::MapEditor
