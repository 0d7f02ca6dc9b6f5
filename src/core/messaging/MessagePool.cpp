/*
 * Stores text messages in queues that PoolManager looks up by key in one process-wide map. Adding
 * a message or changing a capacity creates a missing pool, while reading, counting and clearing
 * leave the set of pools unchanged. Each pool drops its oldest messages first once it exceeds its
 * limit.
 */
#include "core/messaging/MessagePool.h"

#include <limits>

namespace Client::Messaging::Pool {

void MessagePool::AddMessage(const std::string& message) {
  // Makes room before the push so that the size still fits the int returned by MessageCount.
  if (_messages.size() >= static_cast<size_t>(std::numeric_limits<int>::max())) _messages.pop_front();
  _messages.push_back(message);
  // Limits of 0 and -1 mean unlimited; trimming to 0 would discard the new message, and to -1
  // would pop an empty deque.
  if (_maxSize >= 1) TrimToLimit();
}

void MessagePool::ChangeCapacity(int capacity) {
  // Zero or less becomes 1, not unlimited: with five messages queued, capacity 0 keeps just the
  // newest.
  _maxSize = capacity < 1 ? 1 : capacity;
  TrimToLimit();
}

void MessagePool::TrimToLimit() {
  bool dropped = false;
  while (static_cast<int64_t>(_messages.size()) > _maxSize) {
    _messages.pop_front();
    dropped = true;
  }
  if (dropped) _messages.shrink_to_fit();
}

std::optional<std::string> MessagePool::GetNextMessage() {
  if (_messages.empty()) return std::nullopt;
  std::string m = std::move(_messages.front());
  _messages.pop_front();
  return m;
}

std::map<std::string, std::unique_ptr<MessagePool>>& PoolManager::Pools() {
  static std::map<std::string, std::unique_ptr<MessagePool>> pools;
  return pools;
}

// The returned pointer stays valid while other pools come and go, but dies with its own pool.
MessagePool* PoolManager::GetPool(const std::string& poolKey, bool createIfNotExists) {
  auto& pools = Pools();
  auto it = pools.find(poolKey);
  if (it != pools.end()) return it->second.get();
  if (!createIfNotExists) return nullptr;
  auto& slot = pools[poolKey];
  slot = std::make_unique<MessagePool>();
  return slot.get();
}

int PoolManager::PoolCount() { return static_cast<int>(Pools().size()); }

int64_t PoolManager::GlobalMessageCount() {
  int64_t n = 0;
  for (const auto& [key, pool] : Pools()) n += pool->MessageCount();
  return n;
}

std::vector<std::string> PoolManager::CurrentPoolKeys() {
  std::vector<std::string> keys;
  for (const auto& [key, pool] : Pools()) keys.push_back(key);
  return keys;
}

void PoolManager::ClearPools() {
  // Pools keep their keys and limits here, unlike in RemoveAllPools.
  for (auto& [key, pool] : Pools()) pool->Empty();
}

void PoolManager::ClearPool(const std::string& poolKey) {
  if (auto* pool = GetPool(poolKey, false)) pool->Empty();
}

AddPoolResult PoolManager::CreatePool(const std::string& poolKey) { return CreatePool(poolKey, 0); }

AddPoolResult PoolManager::CreatePool(const std::string& poolKey, int maxMessages) {
  try {
    // An existing pool is left untouched, so maxMessages has no effect on it.
    auto [it, added] = Pools().try_emplace(poolKey, nullptr);
    if (!added) return AddPoolResult::PoolKeyAlreadyExists;
    it->second = std::make_unique<MessagePool>(maxMessages);
    return AddPoolResult::Success;
  } catch (const std::exception&) {
    // Removes the null entry left if the allocation fails, as other functions dereference entries
    // unchecked.
    Pools().erase(poolKey);
    return AddPoolResult::PoolKeyAlreadyExists;
  }
}

void PoolManager::RemovePool(const std::string& poolKey) { Pools().erase(poolKey); }

bool PoolManager::PoolExists(const std::string& key) { return Pools().count(key) != 0; }

bool PoolManager::AddMessage(const std::string& poolKey, const std::string& message) {
  GetPool(poolKey, true)->AddMessage(message);
  return true;
}

std::optional<std::string> PoolManager::GetNextMessage(const std::string& poolKey) {
  auto* pool = GetPool(poolKey, false);
  // A missing pool and an empty one look alike here; GetMessageCount tells them apart with -1 and
  // 0.
  return pool ? pool->GetNextMessage() : std::nullopt;
}

void PoolManager::RemoveAllPools() { Pools().clear(); }

int PoolManager::GetMessageCount(const std::string& poolKey) {
  auto* pool = GetPool(poolKey, false);
  return pool ? pool->MessageCount() : -1;
}

void PoolManager::ChangeCapacity(const std::string& poolKey, int capacity) {
  GetPool(poolKey, true)->ChangeCapacity(capacity);
}

}  // namespace Client::Messaging::Pool
