/*
 * Carries out a push in three messages whose order matters: PUSH_OBJECT_TO changes the cell,
 * PUSH_OBJECT stores whether the object drops, and PUSH_OBJECT_SPEED slides it to the stored cell.
 * The end of the slide reports to that cell and, after a drop, swaps the picture. The steps share
 * only the stored cell and m_IsDrop, so a slide started first would head for the old cell.
 */
#include "puzzle/role/NpcPushObj.h"

#include "config/AudioType.h"
#include "engine/anim/Tweens.h"
#include "puzzle/role/GameMsg.h"
#include "resource/AudioManager.h"
#include "resource/RTexture.h"

namespace Client::Game::Role {

void NpcPushObj::OnReceiveMessage(const std::string& key, const std::any& message) {
  if (key == GameMsg::PUSH_OBJECT) {
    if (const auto* v = std::any_cast<bool>(&message)) OnPush(*v);
  } else if (key == GameMsg::PUSH_OBJECT_TO) {
    if (const auto* r = std::any_cast<MapRectData>(&message)) PushTo(*r);
  } else if (key == GameMsg::PUSH_OBJECT_SPEED) {
    if (const auto* s = std::any_cast<float>(&message)) PushSpeed(*s);
    else if (const auto* d = std::any_cast<double>(&message)) PushSpeed(static_cast<float>(*d));
  }
}

void NpcPushObj::OnPush(bool isDrop) {
  // A push with false leaves the obstacle flag as it was, so it cannot make a dropped object block
  // again.
  if (isDrop) m_IsObstacle = false;
  m_IsDrop = isDrop;
}

void NpcPushObj::PushTo(const MapRectData& rect) { m_MapRectData.CopyTo(rect); }

void NpcPushObj::PushSpeed(float speed) {
  m_PushSound.reset();
  if (auto* audio = AudioManager::Singleton())
    m_PushSound = engine::Ref<engine::AudioSource>(audio->Play(AUDIO_TYPE::PLAYER_PUSH_BOX, nullptr));
  m_Tweener.Kill();
  engine::Transform* t = transform();
  // With no transform there is nothing to slide, but the cell must still hear DROP_OBJECT.
  if (!t) {
    FinishPush();
    return;
  }
  m_Tweener = engine::Tweens::Move(*t, m_MapRectData.GetPosition(), speed)
                  .SetEase(engine::Ease::Linear)
                  .OnComplete(m_Life.Guard([this] { FinishPush(); }));
}

void NpcPushObj::FinishPush() {
  SendMsgToGrid(&m_MapRectData, GameMsg::DROP_OBJECT);
  EndPush(m_IsDrop);
  if (auto* source = m_PushSound.get())
    if (auto* audio = AudioManager::Singleton()) audio->Stop(source);
  m_PushSound.reset();
}

engine::SpriteRenderer* NpcPushObj::Renderer() {
  if (!spriteRenderer)
    if (auto* o = m_SceneObject.get())
      spriteRenderer = engine::Ref<engine::SpriteRenderer>(o->GetComponent<engine::SpriteRenderer>());
  return spriteRenderer.get();
}

void NpcPushObj::EndPush(bool isDrop) {
  if (!m_SceneObject.get() || !isDrop) return;
  engine::SpriteRenderer* r = Renderer();
  if (r && m_ActorInfo && !m_ActorInfo->secResLink.empty() && !m_ActorInfo->secResLink[0].empty())
    r->set_sprite(RTexture::LoadSprite(m_ActorInfo->secResLink[0]));
}

void NpcPushObj::Restore() {
  Npc::Restore();
  // An object barred from resets keeps its filled picture and its drop flag.
  if (!m_RestoreEnable) return;
  m_IsDrop = false;
  // A null renderer means that Renderer() was never called, so EndPush has swapped no picture and
  // none needs putting back.
  if (auto* r = spriteRenderer.get())
    if (m_ActorInfo) r->set_sprite(RTexture::LoadSprite(m_ActorInfo->resLink));
  m_Tweener.Kill();
  m_Tweener.Reset();
}

}  // namespace Client::Game::Role
