#pragma once
// A collection that never keeps its objects alive: entries map an object's
// identity value to a weak reference. Reads skip entries whose objects are
// gone; GcNotification::GcDone (or Collected) drops them. Entries keep the
// order in which they were added. Every operation holds the collection's own
// lock, so a notice on another thread can prune while the main thread reads.

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/messaging/GcNotification.h"
#include "core/messaging/IdentifiedObject.h"

namespace Client::Messaging::Collections {

// A typed weak reference (T has GetObjectId()).
template <class T>
class WeakReference {
 public:
  WeakReference() = default;
  explicit WeakReference(const std::shared_ptr<T>& target) : m_Target(target) {}

  std::shared_ptr<T> Target() const { return m_Target.lock(); }
  void set_Target(const std::shared_ptr<T>& target) { m_Target = target; }
  bool IsAlive() const { return !m_Target.expired(); }

 private:
  std::weak_ptr<T> m_Target;
};

class DuplicateKeyError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

template <class T>
class WeakCollection {
 public:
  WeakCollection() : m_State(std::make_shared<State>()), m_GcStorage(GcNotification::SharedStorage()) {
    std::weak_ptr<State> weak = m_State;
    m_GcHandler = GcNotification::Handler([weak](int) {
      if (auto state = weak.lock()) state->PruneDead();
    });
    GcNotification::ArmWithEngine();
    m_GcStorage->Add(m_GcHandler);
  }
  ~WeakCollection() { Dispose(); }
  WeakCollection(const WeakCollection&) = delete;
  WeakCollection& operator=(const WeakCollection&) = delete;

  // Fails with DuplicateKeyError when the object's identity is already a key.
  void Add(const std::shared_ptr<T>& obj) {
    if (!obj) throw std::invalid_argument("Parameter obj cannot be null");
    std::lock_guard lock(m_State->mutex);
    const int64_t key = obj->GetObjectId();
    if (m_State->index.count(key)) throw DuplicateKeyError("An item with the same key has already been added. Key: " + std::to_string(key));
    m_State->order.push_back({key, WeakReference<T>(obj)});
    m_State->index.emplace(key, std::prev(m_State->order.end()));
  }

  void Remove(const T* obj) {
    if (obj) Remove(obj->GetObjectId());
  }
  void Remove(int64_t objectId) {
    std::lock_guard lock(m_State->mutex);
    m_State->EraseLocked(objectId);
  }

  bool Contains(const T* obj) const { return obj && Contains(obj->GetObjectId()); }
  bool Contains(int64_t objectId) const {
    std::lock_guard lock(m_State->mutex);
    return m_State->index.count(objectId) != 0;
  }

  // The target when the entry exists and its object lives; a dead entry is
  // removed and gives null.
  std::shared_ptr<T> Get(int64_t objectId) {
    std::lock_guard lock(m_State->mutex);
    auto it = m_State->index.find(objectId);
    if (it == m_State->index.end()) return nullptr;
    auto target = it->second->reference.Target();
    if (!target) m_State->EraseLocked(objectId);
    return target;
  }
  std::shared_ptr<T> operator[](int64_t objectId) { return Get(objectId); }

  // The live targets in the order of addition, taken now; dead entries stay.
  std::vector<std::shared_ptr<T>> Values() const {
    std::lock_guard lock(m_State->mutex);
    std::vector<std::shared_ptr<T>> out;
    out.reserve(m_State->order.size());
    for (const auto& e : m_State->order) {
      if (auto t = e.reference.Target()) out.push_back(std::move(t));
    }
    return out;
  }

  int64_t ActiveCount() const {
    std::lock_guard lock(m_State->mutex);
    int64_t n = 0;
    for (const auto& e : m_State->order) n += e.reference.IsAlive() ? 1 : 0;
    return n;
  }

  // Number of entries, dead ones included.
  int64_t EntryCount() const {
    std::lock_guard lock(m_State->mutex);
    return static_cast<int64_t>(m_State->order.size());
  }

  void Clear() {
    std::lock_guard lock(m_State->mutex);
    m_State->order.clear();
    m_State->index.clear();
  }

  // Drops every entry whose object is gone; the generation is not looked at.
  void Collected(int /*generation*/) { m_State->PruneDead(); }

  void Dispose() {
    if (m_GcStorage) {
      m_GcStorage->Remove(m_GcHandler);
      m_GcStorage.reset();
    }
  }

 private:
  struct Entry {
    int64_t key;
    WeakReference<T> reference;
  };
  struct State {
    mutable std::mutex mutex;
    std::list<Entry> order;
    std::unordered_map<int64_t, typename std::list<Entry>::iterator> index;

    void EraseLocked(int64_t key) {
      auto it = index.find(key);
      if (it == index.end()) return;
      order.erase(it->second);
      index.erase(it);
    }
    void PruneDead() {
      std::lock_guard lock(mutex);
      for (auto it = order.begin(); it != order.end();) {
        if (!it->reference.IsAlive()) {
          index.erase(it->key);
          it = order.erase(it);
        } else {
          ++it;
        }
      }
    }
  };

  std::shared_ptr<State> m_State;
  std::shared_ptr<GcNotification::Storage> m_GcStorage;
  GcNotification::Handler m_GcHandler;
};

}  // namespace Client::Messaging::Collections
