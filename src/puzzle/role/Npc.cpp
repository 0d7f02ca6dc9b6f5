/*
 * Drives the scene object that stands for an actor. Show, Hide, Restore and Destroy each ask the
 * reference for the object first, so an NPC without one passes through them with no visible
 * effect.
 */
#include "puzzle/role/Npc.h"

#include "engine/scene/Engine.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/role/GameMsg.h"

namespace Client::Game::Role {

engine::Transform* Npc::transform() {
  if (!m_Transform)
    if (auto* o = m_SceneObject.get()) m_Transform = engine::Ref<engine::Transform>(&o->transform());
  return m_Transform.get();
}

void Npc::OnReceiveMessage(const std::string& key, const std::any& message) {
  Actor::OnReceiveMessage(key, message);
  if (key == GameMsg::HIDE_OBJECT) Hide();
}

void Npc::Show() {
  if (auto* o = m_SceneObject.get()) o->SetActive(true);
}

void Npc::Hide() {
  if (auto* o = m_SceneObject.get()) o->SetActive(false);
}

void Npc::Restore() {
  Actor::Restore();
  // With restoring switched off, only the base restore has run: visibility, place and rotation
  // stay as play left them.
  if (!m_RestoreEnable) return;
  Show();
  if (auto* t = transform()) {
    if (m_MapGridData) t->set_position(m_MapGridData->GetPosition());
    t->set_rotation(Map::MapHelper::RotateObject(static_cast<int>(m_Direction)));
  }
}

void Npc::Destroy() {
  Actor::Destroy();
  if (auto* o = m_SceneObject.get()) engine::Destroy(*o);
  m_SceneObject.reset();
  m_Transform.reset();
}

}  // namespace Client::Game::Role
