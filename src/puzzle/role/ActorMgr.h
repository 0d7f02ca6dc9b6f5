#pragma once
// A registry of actors by instance id, in the order they were added (an actor
// added again under an id already present takes that entry's place).

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/utils/TSingleton.h"
#include "puzzle/role/Actor.h"

namespace Client::Game::Role {

template <class TMgr, class TActor>
class ActorMgr : public TSingleton<TMgr> {
 public:
  using ActorList = std::vector<std::shared_ptr<TActor>>;
  virtual ~ActorMgr() = default;

  // The actors in registry order.
  const ActorList& actors() const { return m_Actor; }

  // The actors whose current rectangle contains (x, y) and whose current flags
  // hold every bit of type (any actor for All; no current flags for None).
  ActorList GetActors(int x, int y, ObstaclesType type) const {
    ActorList out;
    const bool all = (type & ObstaclesType::All) == ObstaclesType::All;
    for (const auto& a : m_Actor)
      if (a->mapRectData().ContainPoint(x, y) && (all || Actor::HasType(a->obstaclesType(), type))) out.push_back(a);
    return out;
  }
  ActorList GetActors(const MapPointData& p, ObstaclesType type) const { return GetActors(p.x, p.y, type); }

  std::shared_ptr<TActor> GetActorByInstanceId(int instanceId) const {
    auto it = m_Index.find(instanceId);
    return it == m_Index.end() ? nullptr : m_Actor[it->second];
  }
  // The first actor in registry order whose row has that id.
  std::shared_ptr<TActor> GetActorByActorId(int actorId) const {
    for (const auto& a : m_Actor)
      if (a->actorInfo() && a->actorInfo()->id == actorId) return a;
    return nullptr;
  }

  virtual void AddActor(const std::shared_ptr<TActor>& actor) {
    if (!actor) return;
    auto it = m_Index.find(actor->id());
    if (it != m_Index.end()) {
      m_Actor[it->second] = actor;
      return;
    }
    m_Index.emplace(actor->id(), m_Actor.size());
    m_Actor.push_back(actor);
  }
  void RemoveActor(const std::shared_ptr<TActor>& actor) {
    if (!actor) return;
    auto it = m_Index.find(actor->id());
    if (it == m_Index.end()) return;
    m_Actor.erase(m_Actor.begin() + static_cast<std::ptrdiff_t>(it->second));
    Reindex();
  }

  // OR of the current flags of the actors whose rectangle contains (x, y).
  ObstaclesType CheckObstacle(int x, int y) const {
    ObstaclesType t = ObstaclesType::None;
    for (const auto& a : m_Actor)
      if (a->mapRectData().ContainPoint(x, y)) t |= a->obstaclesType();
    return t;
  }

  virtual void Start() {
    for (const auto& a : Snapshot()) a->Start();
  }
  virtual void Prepare() {
    for (const auto& a : Snapshot()) a->Prepare();
  }
  virtual void Over() {
    for (const auto& a : Snapshot()) a->Over();
  }
  virtual void Restore() {
    for (const auto& a : Snapshot()) a->Restore();
  }
  // Destroys every actor, then empties the registry.
  virtual void Clear() {
    for (const auto& a : Snapshot()) a->Destroy();
    m_Actor.clear();
    m_Index.clear();
  }

 protected:
  ActorMgr() = default;

  // A copy, so that actors may register others while a broadcast runs.
  ActorList Snapshot() const { return m_Actor; }
  void Reindex() {
    m_Index.clear();
    for (size_t i = 0; i < m_Actor.size(); ++i) m_Index[m_Actor[i]->id()] = i;
  }

  ActorList m_Actor;
  std::unordered_map<int, size_t> m_Index;
};

}  // namespace Client::Game::Role
