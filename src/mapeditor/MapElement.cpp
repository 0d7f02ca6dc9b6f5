/*
 * Turns one map record into a visible, pickable scene object and writes edits back into that
 * record. Init runs first: it stores the record, gives the object its layer and parent, settles
 * the size, and adds the collider. After that the setters follow one pattern: write the field,
 * then refresh whatever part of the scene depends on it through the Apply and Show helpers.
 * Dragging goes the other way, as RestrictPos reads the transform and stores the resulting cell.
 * The record is shared with the map model, so SetEx and Delete must keep the model's lists in step
 * with the element. Without a record these methods leave the map alone.
 */
#include "mapeditor/MapElement.h"

#include <algorithm>

#include "base/LogManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "mapeditor/MEConfig.h"
#include "mapeditor/MEDataMgr.h"
#include "mapeditor/MEUtil.h"
#include "mapeditor/MapContainer.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/role/Actor.h"
#include "puzzle/role/ActorType.h"
#include "puzzle/vision/VisionNpcMonster.h"
#include "puzzle/vision/VisionPlayer.h"

namespace Client::MapEditor {

using Game::Map::MapHelper;
using Game::Role::ActorType;
using Game::Vision::NpcAnimStatus;
using Game::Vision::VisionNpcMonster;
using Game::Vision::VisionPlayer;

namespace {

// Written into the record as well as the renderer for guide routes, deck routes and triggers that
// get the fallback picture, so it replaces the order those records came with.
constexpr int kRouteOrderLayer = 10;

std::string Vec3Text(engine::Vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Cells covered by a sprite of that many pixels: at least one, so that a
// picture smaller than a cell never gives the record an empty size.
int CellsOf(float pixels) {
  // The scale is held at one or more so the division below cannot be by zero. The cast cuts
  // fractions off: at a scale of 100, 250 pixels make 2 cells, and 40 pixels make 0, which is
  // raised to 1.
  const int scale = std::max(1, MEDataMgr::Singleton().PixelScale());
  return std::max(1, static_cast<int>(pixels / static_cast<float>(scale)));
}

}  // namespace

// The order of steps matters: the record and kind are stored before anything reads them, and a
// sprite renderer must exist before the size is applied to it. With a null record only the fields
// are stored and the scene object stays untouched.
void MapElement::Init(std::shared_ptr<MapGridData> mapGridData, const ActorInfo* info, engine::Transform* parent,
                      const std::vector<engine::Material*>& materials, const engine::Sprite* triggerSprite,
                      const engine::Sprite* routeSprite, ElementCreateMode createMode) {
  m_MapGridData = std::move(mapGridData);
  m_ActorInfo = info;
  // Zoom picks from this list by position: slot 0 at rest, slot 1 while held.
  m_Materials.clear();
  for (engine::Material* m : materials) m_Materials.emplace_back(m);
  m_TriggerSprite = engine::Ref<const engine::Sprite>(triggerSprite);
  m_RouteSprite = engine::Ref<const engine::Sprite>(routeSprite);
  m_CreateMode = createMode;
  if (!m_MapGridData) return;
  // The kind's id wins over the one the record came with.
  if (m_ActorInfo) m_MapGridData->objectId = m_ActorInfo->id;

  engine::SceneObject& self = sceneObject();
  // Picking looks only at this layer, so an element outside it could not be dragged or
  // right-clicked.
  self.set_layer(MapContainer::EditorLayer());
  self.transform().SetParent(parent, false);
  ApplyPosition();

  ShowDirection();

  const int kindId = m_ActorInfo ? m_ActorInfo->id : -1;
  const bool isTile = m_ActorInfo && m_ActorInfo->isTile;
  if (auto* sprite = self.GetComponent<engine::SpriteRenderer>()) {
    if (isTile) {
      sprite->set_drawMode(engine::SpriteDrawMode::Tiled);
      // A tiled sprite is sized in cells through ApplySize; any other scale would multiply that
      // size.
      self.transform().set_localScale({1, 1, 1});
    }
    // A tile keeps its recorded size unless it was just placed by a click. Everything else takes
    // its size from its picture, in every create mode, so the recorded width and height are
    // overwritten here.
    if (isTile && m_CreateMode != ElementCreateMode::Click) {
      SetWidth(m_MapGridData->width);
      SetHeight(m_MapGridData->height);
    } else if (const engine::Sprite* picture = sprite->sprite()) {
      SetWidth(CellsOf(picture->rect.width));
      SetHeight(CellsOf(picture->rect.height));
    }
    sprite->set_sortingOrder(m_MapGridData->orderLayer);
    // Comes after the general sizing on purpose: a guide route is one cell whatever its picture
    // measures, and has its own drawing order.
    if (MEDataMgr::IsGuideRoute(kindId)) {
      sprite->set_color(engine::Color::white());
      SetWidth(1);
      SetHeight(1);
      SetOrderLayer(kRouteOrderLayer);
      if (engine::Transform* route = self.transform().Find("route"))
        if (auto* routeSpriteRenderer = route->sceneObject().GetComponent<engine::SpriteRenderer>())
          routeSpriteRenderer->set_color(engine::Color::white());
    }
  } else if (MEDataMgr::IsTrigger(kindId) && !self.GetComponentInChildren<engine::Animator>(true)) {
    // A trigger lands here only when it has neither a sprite renderer of its own nor an animator,
    // inactive children included. It would otherwise show nothing, so it gets the shared trigger
    // picture.
    auto& added = self.AddComponent<engine::SpriteRenderer>();
    added.set_sprite(m_TriggerSprite.get());
    SetWidth(1);
    SetHeight(1);
    SetOrderLayer(kRouteOrderLayer);
    if (MEDataMgr::IsDeckBuilder(kindId)) added.set_color(engine::Color(1, 0, 0, 1));
  } else if (MEDataMgr::IsDeckRoute(kindId)) {
    auto& added = self.AddComponent<engine::SpriteRenderer>();
    added.set_sprite(m_RouteSprite.get());
    SetWidth(1);
    SetHeight(1);
    SetOrderLayer(kRouteOrderLayer);
  }

  // Must come before ApplySize, which looks the collider up. The SetWidth and SetHeight calls
  // above could size only the sprite.
  self.AddComponent<engine::BoxCollider>();
  ApplySize();
  ShowFriendId(m_MapGridData->friend_);
  const bool isPlayer = m_ActorInfo && m_ActorInfo->type == static_cast<int>(ActorType::Player);
  // Only objects with a player or monster view have a status to show, so the others skip the call.
  if (isPlayer || self.GetComponent<VisionNpcMonster>()) SetStatus(m_MapGridData->status);
}

// Null both for a plain record and for no record at all, so callers need one check. The pointer is
// borrowed and goes stale once SetEx swaps the record.
MapGridDataEx* MapElement::ex() const { return dynamic_cast<MapGridDataEx*>(m_MapGridData.get()); }

// Keeps picture and collider equal in size, so what is seen is what can be picked. The collider is
// flat, with a depth of 0.
void MapElement::ApplySize() {
  if (!m_MapGridData) return;
  const engine::Vec2 size = m_MapGridData->ToSize();
  if (auto* sprite = sceneObject().GetComponent<engine::SpriteRenderer>()) sprite->set_size(size);
  if (auto* box = sceneObject().GetComponent<engine::BoxCollider>()) box->set_size({size.x, size.y, 0});
}

void MapElement::ApplyPosition() {
  if (m_MapGridData) sceneObject().transform().set_localPosition(m_MapGridData->GetPosition());
}

// Three cases, tried in order: a player's view is initialised again with direction, status and id;
// a monster view turns itself; anything else has its transform rotated. A player kind without a
// view is left as it is.
void MapElement::ShowDirection() {
  if (!m_MapGridData) return;
  engine::SceneObject& self = sceneObject();
  const bool isPlayer = m_ActorInfo && m_ActorInfo->type == static_cast<int>(ActorType::Player);
  if (isPlayer) {
    if (auto* view = self.GetComponent<VisionPlayer>())
      view->Init(m_MapGridData->direct, m_MapGridData->status, m_MapGridData->objectId);
    return;
  }
  if (auto* monster = self.GetComponent<VisionNpcMonster>()) {
    monster->Rotate(m_MapGridData->direct, true);
    return;
  }
  // Turning only the child "model" leaves its siblings, such as the "friendId" label, upright. The
  // whole object turns when there is no such child.
  engine::Transform* model = self.transform().Find("model");
  (model ? *model : self.transform()).set_localRotation(MapHelper::RotateObject(m_MapGridData->direct));
}

// The position is refreshed too, because an element is placed by its centre: at column 3, a width
// of 2 puts the centre at 4, a width of 4 puts it at 5. The value is stored unchecked, and 0 is
// answered without a record.
int MapElement::SetWidth(int value) {
  if (!m_MapGridData) return 0;
  m_MapGridData->width = value;
  ApplySize();
  ApplyPosition();
  return m_MapGridData->width;
}

int MapElement::SetHeight(int value) {
  if (!m_MapGridData) return 0;
  m_MapGridData->height = value;
  ApplySize();
  ApplyPosition();
  return m_MapGridData->height;
}

void MapElement::SetZ(int z) {
  if (!m_MapGridData) return;
  m_MapGridData->z = z;
  engine::Vec3 p = sceneObject().transform().localPosition();
  p.z = static_cast<float>(z);
  sceneObject().transform().set_localPosition(p);
}

void MapElement::SetOrderLayer(int value) {
  if (!m_MapGridData) return;
  m_MapGridData->orderLayer = value;
  if (auto* sprite = sceneObject().GetComponent<engine::SpriteRenderer>()) sprite->set_sortingOrder(value);
  if (auto* mesh = sceneObject().GetComponent<engine::MeshRenderer>()) mesh->set_sortingOrder(value);
}

void MapElement::SetStatus(int value) {
  if (!m_MapGridData) return;
  m_MapGridData->status = value;
  if (auto* view = sceneObject().GetComponent<VisionPlayer>()) view->UpdateToStatus(value);
  else if (auto* monster = sceneObject().GetComponent<VisionNpcMonster>())
    monster->UpdateToStatus(static_cast<NpcAnimStatus>(value));
}

void MapElement::SetDirect(int value) {
  if (!m_MapGridData) return;
  m_MapGridData->direct = value;
  ShowDirection();
  const bool isPlayer = m_ActorInfo && m_ActorInfo->type == static_cast<int>(ActorType::Player);
  if (!isPlayer) {
    const engine::Quat r = MapHelper::RotateObject(value);
    LogManager::Log("SetDirect " + std::to_string(value) + " rotation (" + std::to_string(r.x) + ", " +
                    std::to_string(r.y) + ", " + std::to_string(r.z) + ", " + std::to_string(r.w) + ")");
  }
}

void MapElement::SetFriend(int value) {
  if (!m_MapGridData) return;
  m_MapGridData->friend_ = value;
  ShowFriendId(value);
}

void MapElement::SetTarget(int value) {
  if (m_MapGridData) m_MapGridData->target = value;
}

bool MapElement::IsEx() const { return ex() != nullptr; }

// Swaps the record for a new one of the other type, since an object cannot change its type in
// place. Plain records live in the map's objects and those with offsets in objectExs, so the swap
// also moves the entry from one list to the end of the other.
void MapElement::SetEx(bool value) {
  if (!m_MapGridData) return;
  const std::shared_ptr<MapData>& map = MEDataMgr::Singleton().mapData();
  if (value) {
    if (IsEx()) {
      LogManager::Log("当前m_MapGridData是MapGridDataEx类型，不需要转换");
      return;
    }
    auto record = std::make_shared<MapGridDataEx>();
    record->MapGridData::CopyTo(*m_MapGridData);
    // The old record is removed while this element still holds it, so the pointer passed is valid.
    // Replacing m_MapGridData first would remove the wrong one.
    MEDataMgr::Singleton().RemoveGridData(m_MapGridData.get());
    m_MapGridData = record;
    if (map) map->objectExs.push_back(record);
  } else {
    if (!IsEx()) {
      LogManager::Log("当前m_MapGridData不是MapGridDataEx类型，不可转为MapGridData");
      return;
    }
    // A plain record has no offsets, so they are lost here and the getters answer 0 from now on.
    auto record = std::make_shared<MapGridData>();
    record->MapGridData::CopyTo(*m_MapGridData);
    MEDataMgr::Singleton().RemoveGridData(m_MapGridData.get());
    m_MapGridData = record;
    if (map) map->objects.push_back(record);
  }
  // The actor works on the element's record, whichever form it has.
  if (m_Actor) m_Actor->set_mapGridData(m_MapGridData);
  // Size and position depend on the offsets, which may just have appeared or vanished.
  ApplySize();
  ApplyPosition();
}

// On a plain record nothing is stored and 0 is answered; call SetEx(true) first.
double MapElement::SetOffsetX(double value) {
  MapGridDataEx* e = ex();
  if (!e) return 0;
  e->offset_x = value;
  ApplyPosition();
  return e->offset_x;
}

double MapElement::SetOffsetY(double value) {
  MapGridDataEx* e = ex();
  if (!e) return 0;
  e->offset_y = value;
  ApplyPosition();
  return e->offset_y;
}

// Only a tile with a sprite renderer can be stretched. For other elements the value is ignored and
// the old one answered, so a caller should show the result and not its own input.
double MapElement::SetOffsetW(double value) {
  MapGridDataEx* e = ex();
  if (!e) return 0;
  if (sceneObject().GetComponent<engine::SpriteRenderer>() && m_ActorInfo && m_ActorInfo->isTile) {
    e->offset_w = value;
    ApplySize();
  }
  return e->offset_w;
}

double MapElement::SetOffsetH(double value) {
  MapGridDataEx* e = ex();
  if (!e) return 0;
  if (sceneObject().GetComponent<engine::SpriteRenderer>() && m_ActorInfo && m_ActorInfo->isTile) {
    e->offset_h = value;
    ApplySize();
  }
  return e->offset_h;
}

double MapElement::GetOffsetX() const { return ex() ? ex()->offset_x : 0; }
double MapElement::GetOffsetY() const { return ex() ? ex()->offset_y : 0; }
double MapElement::GetOffsetW() const { return ex() ? ex()->offset_w : 0; }
double MapElement::GetOffsetH() const { return ex() ? ex()->offset_h : 0; }

void MapElement::ShowFriendId(int value) {
  engine::Transform* label = sceneObject().transform().Find("friendId");
  if (!label) return;
  if (value == DEFAULT_FRIEND) {
    // Hidden by scale, so the label object stays active and setting the scale back to 1 brings it
    // back.
    label->set_localScale({0, 0, 0});
    return;
  }
  label->set_localScale({1, 1, 1});
  if (engine::Transform* text = label->Find("Text"))
    if (auto* t = text->sceneObject().GetComponent<engine::Text>()) t->set_text(std::to_string(value));
}

// Sprites change their material, while skinned meshes keep theirs and change its shader. Letting
// go sets the scale to exactly 1, not to an earlier value. A missing material slot leaves the
// sprites as they are.
void MapElement::Zoom(bool value) {
  engine::SceneObject& self = sceneObject();
  const float scale = value ? 1.1f : 1.0f;
  self.transform().set_localScale({scale, scale, scale});
  const size_t slot = value ? 1 : 0;
  engine::Material* material = slot < m_Materials.size() ? m_Materials[slot].get() : nullptr;
  if (material)
    for (auto* sprite : self.GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->set_material(material);
  const auto meshes = self.GetComponentsInChildren<engine::SkinnedMeshRenderer>(true);
  if (value) LogManager::Log("meshRender = " + std::to_string(meshes.size()));
  engine::Shader* shader = engine::Resources::Load<engine::Shader>(value ? "Custom/OutLine" : "Unlit/Texture");
  for (auto* mesh : meshes)
    if (engine::Material* m = mesh->material()) m->shader = engine::Ref<engine::Shader>(shader);
}

// Rounds the lower-left corner to a cell, clamps it, then turns it back into a centre. With w = 2
// on a map 10 wide, x = 4.3 gives corner 3.3, column 3 and centre 4; x = 9.8 gives corner 8.8,
// column 9, which would end at 11, so column 8 and centre 9.
void MapElement::RestrictPos() {
  if (!m_MapGridData) return;
  const std::shared_ptr<MapData>& map = MEDataMgr::Singleton().mapData();
  const int W = map ? map->width : 0;
  const int H = map ? map->height : 0;
  const engine::Vec3 p = sceneObject().transform().localPosition();
  const int w = m_MapGridData->width;
  const int h = m_MapGridData->height;
  int col = static_cast<int>(MEUtil::RoundHalfAway(p.x - w * 0.5, 0));
  int row = static_cast<int>(MEUtil::RoundHalfAway(p.y - h * 0.5, 0));
  if (col < 0) col = 0;
  else if (col + w > W) col = W - w;
  if (row < 0) row = 0;
  else if (row + h > H) row = H - h;
  engine::Vec3 snapped{static_cast<float>(w * 0.5 + col), static_cast<float>(h * 0.5 + row), p.z};
  // Fine offsets come in after the clamp, which works on whole cells: centre 4 with offset_x 0.25
  // becomes 3.75.
  if (MapGridDataEx* e = ex()) {
    snapped.x -= static_cast<float>(e->offset_x);
    snapped.y -= static_cast<float>(e->offset_y);
  }
  sceneObject().transform().set_localPosition(snapped);
  LogManager::Log("限制位置 >>>> " + Vec3Text(snapped));
  // Until this call the drag has moved only the scene object; here the map itself changes.
  m_MapGridData->SetPosition(snapped);
  LogManager::Log("格子坐标 >>>> (" + std::to_string(m_MapGridData->x) + "/" + std::to_string(m_MapGridData->y) + ")");
}

void MapElement::Delete() {
  if (m_MapGridData) {
    MEDataMgr::Singleton().RemoveGridData(m_MapGridData.get());
    m_MapGridData.reset();
  }
  // Must stay last: this destroys the object that owns this component, so no member may be used
  // afterwards.
  engine::DestroyImmediate(sceneObject());
}

}  // namespace Client::MapEditor
