#pragma once
// A press plate and the traps of its group. A press on the plate clicks when it
// begins, shows the pressed picture when it lands and, when it is released,
// tells every actor of the plate's group "press_object_succ": each trap stops
// blocking at once, shows its opened picture and shrinks away (a trap with a
// "texture" child stays visible, opened). A level reset brings the traps back
// closed and blocking, and the plate's normal picture.

#include "engine/anim/Sequence.h"
#include "engine/base/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/role/Npc.h"

namespace Client::Game::Role {

class NpcTrapTrigger : public Npc {
 public:
  NpcTrapTrigger() { m_ObstaclesType = ObstaclesType::Npc | ObstaclesType::Trigger; }

  void OnReceiveMessage(const std::string& key, const std::any& message) override;
  // The pressed picture (the row's first secondary link), when the row has one.
  void ChangeRes();
  void BeTrigger() { ChangeRes(); }
  // The NPC restore, then the normal picture of the row's template.
  void Restore() override;

  engine::SpriteRenderer* spriteRenderer() const { return m_SpriteRenderer.get(); }

 private:
  engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
};

class NpcTrap : public Npc {
 public:
  static constexpr float kShrinkSeconds = 0.6f;
  static constexpr const char* kTextureChild = "texture";

  NpcTrap() { m_ObstaclesType = ObstaclesType::Npc | ObstaclesType::BeTrigger; }
  ~NpcTrap() override;

  void OnReceiveMessage(const std::string& key, const std::any& message) override;
  // Opened: no longer blocks, disappears, the camera follows it, and it clicks shut.
  void OnTriggerSucc();
  // The opened picture on the first sprite renderer of the trap's hierarchy.
  void ChangeRes();
  void DoDisapper();
  // Deactivates the trap unless it keeps a "texture" child.
  void Dead();
  void ResetScale();
  void Restore() override;
  void Destroy() override;

  engine::SpriteRenderer* spriteRenderer() const { return m_SpriteRenderer.get(); }
  bool hasTexture() const { return m_HasTexture; }

 private:
  engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
  bool m_HasTexture = false;
  engine::SequenceHandle m_Disappear;  // the running shrink, stopped by a reset or an unload
};

}  // namespace Client::Game::Role
