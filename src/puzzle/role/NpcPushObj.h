#pragma once
// A pushable object (a box): it blocks its cell until a player pushes it one
// cell on. Pushed into a drop place (a pit or water) it fills it: both stop
// blocking and the object shows its filled-pit picture until a level reset.
// It reacts only to the push messages: no logging, and "hide_object" leaves it
// visible.

#include <memory>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/role/Npc.h"
#include "puzzle/role/NpcLife.h"

namespace Client::Game::Role {

class NpcPushObj : public Npc {
 public:
  NpcPushObj() { m_ObstaclesType = ObstaclesType::Npc | ObstaclesType::Push; }

  // "push_object" (bool), "push_object_to" (MapRectData), "push_object_speed" (float).
  void OnReceiveMessage(const std::string& key, const std::any& message) override;
  // True while the object no longer blocks (it dropped).
  bool IsDead() override { return !m_IsObstacle; }
  void Restore() override;

  void OnPush(bool isDrop);
  // The object stands on the new cell from now on.
  void PushTo(const MapRectData& rect);
  // Slides the object to its cell in `speed` seconds; at the end the cell
  // hears "drop_object".
  void PushSpeed(float speed);
  void EndPush(bool isDrop);

  bool isDrop() const { return m_IsDrop; }
  bool isPushing() const { return m_Tweener.IsActive(); }
  // The object's own renderer (found on first use).
  engine::SpriteRenderer* Renderer();

 protected:
  void FinishPush();

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  bool m_IsDrop = false;
  engine::TweenHandle m_Tweener;
  engine::Ref<engine::AudioSource> m_PushSound;
  NpcLife m_Life;
};

}  // namespace Client::Game::Role
