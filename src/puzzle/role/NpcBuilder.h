#pragma once
// NPCs that one NPC (a builder) creates, recycles and steps during play
// (ghosts). A ghost taken by Depool is in the alive list and active; one given
// back by Enpool is in the pool once and no longer alive.

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "puzzle/role/Npc.h"

namespace Client::Game::Role {

class NpcBuilder;

class NpcGhost : public Npc {
 public:
  NpcGhost() { m_ObstaclesType = ObstaclesType::Npc; }

  virtual void InitGhost(NpcBuilder* builder) { m_Builder = builder; }
  // Shows the scene object.
  virtual void Valid();
  // Hides the scene object and goes back to the builder's pool.
  virtual void Invalid();
  void ForeachAlive(const std::function<void(NpcGhost&)>& action);

  NpcBuilder* builder() const { return m_Builder; }

 protected:
  NpcBuilder* m_Builder = nullptr;  // the builder owns its ghosts
};

class NpcBuilder : public Npc {
 public:
  NpcBuilder() { m_ObstaclesType = ObstaclesType::Npc; }

  // The actor's Init, then m_InitCount ghosts made ahead and put into the pool.
  void Init() override;
  // A new ghost; none in the base.
  virtual std::shared_ptr<NpcGhost> Create() { return nullptr; }

  // A ghost from the pool, or a new one; given InitGhost and Valid and added to
  // the alive list. None when the builder makes none or it is not a T.
  template <class T = NpcGhost>
  std::shared_ptr<T> Depool() {
    std::shared_ptr<NpcGhost> ghost;
    if (!m_Pool.empty()) {
      ghost = m_Pool.front();
      m_Pool.pop_front();
    } else {
      ghost = Create();
    }
    if (!ghost) return nullptr;
    ghost->InitGhost(this);
    ghost->Valid();
    if (std::find(m_Alives.begin(), m_Alives.end(), ghost) == m_Alives.end()) m_Alives.push_back(ghost);
    return std::dynamic_pointer_cast<T>(ghost);
  }
  void Enpool(NpcGhost* npc);
  void ForeachAlive(const std::function<void(NpcGhost&)>& action);

  const std::deque<std::shared_ptr<NpcGhost>>& pool() const { return m_Pool; }
  const std::vector<std::shared_ptr<NpcGhost>>& alives() const { return m_Alives; }
  int initCount() const { return m_InitCount; }
  void set_initCount(int v) { m_InitCount = v; }

 protected:
  std::deque<std::shared_ptr<NpcGhost>> m_Pool;
  std::vector<std::shared_ptr<NpcGhost>> m_Alives;
  int m_InitCount = 0;
};

}  // namespace Client::Game::Role
