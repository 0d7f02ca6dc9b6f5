/*
 * Opens traps when a plate of their group is released. The plate turns the three stages of a press
 * into a sound, a picture and a PRESS_OBJECT_SUCC sent to the group number in friend_. A trap
 * answers by clearing its obstacle flag, swapping its picture and shrinking its parts in one
 * sequence that ends in Dead. Both kinds look up their sprite renderer at the first swap and keep
 * it, and Restore uses it to put the first picture back.
 */
#include "puzzle/role/NpcTraps.h"

#include <functional>
#include <vector>

#include "config/AudioType.h"
#include "engine/anim/Tweens.h"
#include "engine/assets/Blueprint.h"
#include "puzzle/map/MapMgrCamera.h"
#include "puzzle/role/GameMsg.h"
#include "resource/AudioManager.h"
#include "resource/RBlueprint.h"
#include "resource/RTexture.h"

namespace Client::Game::Role {

namespace {

void PlaySound(AUDIO_TYPE type) {
  if (auto* audio = AudioManager::Singleton()) audio->Play(type, nullptr);
}

// The object's transform first, then its descendants in hierarchy order.
void CollectHierarchy(engine::SceneObject& o, std::vector<engine::Transform*>& out) {
  out.push_back(&o.transform());
  for (const auto& child : o.children())
    if (child && child->alive()) CollectHierarchy(*child, out);
}

}  // namespace

// ---- the press plate ----------------------------------------------------------

void NpcTrapTrigger::OnReceiveMessage(const std::string& key, const std::any& message) {
  Npc::OnReceiveMessage(key, message);
  if (key == GameMsg::PRESS_OBJECT_START) {
    PlaySound(AUDIO_TYPE::BIRD_SWITTCH);
  } else if (key == GameMsg::PRESS_OBJECT) {
    ChangeRes();
  } else if (key == GameMsg::PRESS_OBJECT_END) {
    if (m_MapGridData) SendMsgToGroup(m_MapGridData->friend_, GameMsg::PRESS_OBJECT_SUCC);
  }
}

void NpcTrapTrigger::ChangeRes() {
  engine::SceneObject* o = m_SceneObject.get();
  if (!o) return;
  if (!m_SpriteRenderer) m_SpriteRenderer = engine::Ref<engine::SpriteRenderer>(o->GetComponent<engine::SpriteRenderer>());
  engine::SpriteRenderer* renderer = m_SpriteRenderer.get();
  if (!renderer || !m_ActorInfo || m_ActorInfo->secResLink.empty()) return;
  renderer->set_sprite(RTexture::LoadSprite(m_ActorInfo->secResLink[0]));
}

void NpcTrapTrigger::Restore() {
  Npc::Restore();
  if (!m_RestoreEnable || !m_ActorInfo) return;
  // An empty renderer means that ChangeRes never got to swap the picture, so there is nothing to
  // undo.
  if (engine::SpriteRenderer* renderer = m_SpriteRenderer.get())
    renderer->set_sprite(RTexture::LoadSprite(m_ActorInfo->resLink));
}

// ---- the trap -----------------------------------------------------------------

void NpcTrap::OnReceiveMessage(const std::string& key, const std::any& message) {
  Npc::OnReceiveMessage(key, message);
  if (key == GameMsg::PRESS_OBJECT_SUCC) OnTriggerSucc();
}

void NpcTrap::OnTriggerSucc() {
  m_IsObstacle = false;
  DoDisapper();
  Map::MapMgrCamera::SetCameraFollow(transform());
  PlaySound(AUDIO_TYPE::TRAP_CLOSE);
}

void NpcTrap::ChangeRes() {
  engine::SceneObject* o = m_SceneObject.get();
  if (!o) return;
  // The trap's picture may sit on a child, so unlike the plate it searches below its own object as
  // well.
  if (!m_SpriteRenderer)
    m_SpriteRenderer = engine::Ref<engine::SpriteRenderer>(o->GetComponentInChildren<engine::SpriteRenderer>());
  engine::SpriteRenderer* renderer = m_SpriteRenderer.get();
  if (!renderer || !m_ActorInfo || m_ActorInfo->secResLink.empty()) return;
  renderer->set_sprite(RTexture::LoadSprite(m_ActorInfo->secResLink[0]));
}

void NpcTrap::DoDisapper() {
  ChangeRes();
  engine::SceneObject* o = m_SceneObject.get();
  if (!o) return;
  std::vector<engine::Transform*> hierarchy;
  CollectHierarchy(*o, hierarchy);
  // A second trigger replaces the running shrink, so that two sequences never scale the same
  // parts.
  m_Disappear.Kill();
  auto seq = engine::Tweens::NewSequence();
  for (engine::Transform* t : hierarchy) {
    const std::string& name = t->sceneObject().name();
    // The root is left alone: scaling it would shrink the texture child along with everything
    // else.
    if (name == o->name()) continue;
    if (name == kTextureChild) {
      // Remembered for Dead, which then leaves the opened trap visible.
      m_HasTexture = true;
      continue;
    }
    // Joined, not appended: the parts shrink side by side, so five of them also take 0.6 seconds
    // in all.
    seq.Join(engine::Tweens::Scale(*t, engine::Vec3(0, 0, 0), kShrinkSeconds));
  }
  // A reset or an unload kills the sequence, so its end never outlives the trap.
  seq.OnComplete([this] { Dead(); });
  m_Disappear = seq;
}

// The end callback holds a bare this, so the sequence must not outlive the object.
NpcTrap::~NpcTrap() { m_Disappear.Kill(); }

void NpcTrap::Destroy() {
  m_Disappear.Kill();
  Npc::Destroy();
}

void NpcTrap::Dead() {
  if (engine::SceneObject* o = m_SceneObject.get(); o && !m_HasTexture) o->SetActive(false);
}

void NpcTrap::ResetScale() {
  engine::SceneObject* o = m_SceneObject.get();
  if (!o) return;
  std::vector<engine::Transform*> hierarchy;
  CollectHierarchy(*o, hierarchy);
  // Skips the same names as DoDisapper. An exception added to one loop belongs in the other too,
  // or a part could stay at scale 0 after a reset.
  for (engine::Transform* t : hierarchy) {
    const std::string& name = t->sceneObject().name();
    if (name == o->name() || name == kTextureChild) continue;
    t->set_localScale(engine::Vec3(1, 1, 1));
  }
}

void NpcTrap::Restore() {
  Npc::Restore();
  if (!m_RestoreEnable) return;
  engine::SceneObject* o = m_SceneObject.get();
  if (!o) return;
  m_Disappear.Kill();  // a shrink still running must not finish after the reset
  ResetScale();
  // Undoes Dead, which switches off a trap without a texture child.
  o->SetActive(true);

  engine::SpriteRenderer* renderer = m_SpriteRenderer.get();
  // A trap that was never opened has no renderer stored and needs no picture put back.
  if (!renderer || !m_ActorInfo) return;
  // Here resLink names a blueprint, not a sprite as it does for the plate, so the closed picture
  // is read from the template.
  const engine::Blueprint* bp = RBlueprint::Load(m_ActorInfo->resLink);
  engine::SceneObject* root = bp ? bp->root() : nullptr;
  if (!root) return;
  // The closed picture: the template's "texture" child, else the template's own
  // first picture (the state the trap was made in).
  const engine::SpriteRenderer* closed = nullptr;
  if (engine::Transform* tex = root->transform().Find(kTextureChild))
    closed = tex->sceneObject().GetComponent<engine::SpriteRenderer>();
  if (!closed) closed = root->GetComponentInChildren<engine::SpriteRenderer>(true);
  if (closed) renderer->set_sprite(closed->sprite());
}

}  // namespace Client::Game::Role
