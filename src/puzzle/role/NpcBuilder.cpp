/*
 * Moves ghosts between a builder's pool and its alive list. A ghost's Invalid hides it and calls
 * Enpool, which shifts ownership from one list to the other.
 */
#include "puzzle/role/NpcBuilder.h"

#include <algorithm>

namespace Client::Game::Role {

void NpcGhost::Valid() {
  if (auto* o = m_SceneObject.get()) o->SetActive(true);
}

void NpcGhost::Invalid() {
  if (auto* o = m_SceneObject.get()) o->SetActive(false);
  if (m_Builder) m_Builder->Enpool(this);
}

void NpcGhost::ForeachAlive(const std::function<void(NpcGhost&)>& action) {
  if (m_Builder) m_Builder->ForeachAlive(action);
}

void NpcBuilder::Init() {
  Npc::Init();
  m_Pool.clear();
  m_Alives.clear();
  for (int i = 0; i < m_InitCount; ++i) {
    std::shared_ptr<NpcGhost> ghost = Create();
    if (!ghost) continue;
    // The pool takes it through Enpool, which finds it by pointer: keep it owned meanwhile.
    m_Alives.push_back(ghost);
    ghost->InitGhost(this);
    ghost->Invalid();
  }
}

void NpcBuilder::Enpool(NpcGhost* npc) {
  if (!npc) return;
  auto same = [npc](const std::shared_ptr<NpcGhost>& g) { return g.get() == npc; };
  auto alive = std::find_if(m_Alives.begin(), m_Alives.end(), same);
  std::shared_ptr<NpcGhost> owned = alive != m_Alives.end() ? *alive : nullptr;
  // The shared pointer copied above keeps the ghost owned while the lists change. One already
  // pooled is not added twice, but still leaves the alive list.
  if (std::none_of(m_Pool.begin(), m_Pool.end(), same)) {
    if (!owned) return;  // a ghost this builder does not hold
    m_Pool.push_back(owned);
  }
  if (alive != m_Alives.end()) m_Alives.erase(alive);
}

void NpcBuilder::ForeachAlive(const std::function<void(NpcGhost&)>& action) {
  if (!action) return;
  // An index and an owning copy stay valid when the action adds or pools ghosts, which could
  // invalidate iterators.
  for (size_t i = 0; i < m_Alives.size(); ++i) {
    std::shared_ptr<NpcGhost> ghost = m_Alives[i];
    action(*ghost);
  }
}

}  // namespace Client::Game::Role
