#pragma once
// A non-player character: an actor shown by a scene object of its own, which
// the map loader gives it before Init. Kinds begin with "Npc"; a kind undoes in
// its Restore what a level reset must undo.

#include "engine/base/Object.h"
#include "engine/scene/SceneObject.h"
#include "puzzle/role/Actor.h"

namespace Client::Game::Role {

class Npc : public Actor {
 public:
  Npc() { m_ObstaclesType = ObstaclesType::Npc; }

  engine::SceneObject* sceneObject() const { return m_SceneObject.get(); }
  void set_sceneObject(engine::SceneObject* o) {
    m_SceneObject = engine::Ref<engine::SceneObject>(o);
    m_Transform.reset();
  }
  // The scene object's transform, fetched once and cached.
  engine::Transform* transform();

  // The actor's logging; "hide_object" hides.
  void OnReceiveMessage(const std::string& key, const std::any& message) override;
  // The actor's restore; with restoreEnable on, shown again at the record's place and facing.
  void Restore() override;
  // Destroys and forgets the scene object.
  void Destroy() override;
  virtual void Show();
  virtual void Hide();

 protected:
  engine::Ref<engine::SceneObject> m_SceneObject;
  engine::Ref<engine::Transform> m_Transform;
};

// An NPC that moves by itself; the tutorial guide keeps it still while it leads.
class INpcMove {
 public:
  virtual ~INpcMove() = default;
  virtual bool IsInGuide() = 0;
  virtual void DoGuide() = 0;
  virtual void FinishGuide() = 0;
  virtual void StartMove() = 0;
};

}  // namespace Client::Game::Role
