#pragma once
// Named first-in first-out pools of text messages, each with an optional
// limit. Producers add under a pool key; consumers take messages out in order
// whenever they like. Main thread; no locks.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::Messaging::Pool {

enum class AddPoolResult { Success = 0, PoolKeyAlreadyExists = 1 };

class MessagePool {
 public:
  MessagePool() = default;
  // A limit below 1 means no limit.
  explicit MessagePool(int maxMessageCount) : _maxSize(maxMessageCount) {}

  int MessageCount() const { return static_cast<int>(_messages.size()); }
  void AddMessage(const std::string& message);
  // The limit becomes the larger of capacity and 1; the oldest are dropped.
  void ChangeCapacity(int capacity);
  // The oldest message, removed; none when the pool is empty.
  std::optional<std::string> GetNextMessage();
  void Empty() { _messages.clear(); }
  int MaxSize() const { return _maxSize; }

 private:
  void TrimToLimit();

  std::deque<std::string> _messages;
  int _maxSize = -1;
};

class PoolManager {
 public:
  static int PoolCount();
  static int64_t GlobalMessageCount();
  // The keys in the map's order, copied now.
  static std::vector<std::string> CurrentPoolKeys();
  static void ClearPools();
  static void ClearPool(const std::string& poolKey);
  static AddPoolResult CreatePool(const std::string& poolKey);
  static AddPoolResult CreatePool(const std::string& poolKey, int maxMessages);
  static void RemovePool(const std::string& poolKey);
  static bool PoolExists(const std::string& key);
  // Creates a pool without limit when the key has none; always true.
  static bool AddMessage(const std::string& poolKey, const std::string& message);
  static std::optional<std::string> GetNextMessage(const std::string& poolKey);
  static void RemoveAllPools();
  // -1 when the key has no pool.
  static int GetMessageCount(const std::string& poolKey);
  static void ChangeCapacity(const std::string& poolKey, int capacity);

 private:
  static std::map<std::string, std::unique_ptr<MessagePool>>& Pools();
  static MessagePool* GetPool(const std::string& poolKey, bool createIfNotExists);
};

}  // namespace Client::Messaging::Pool
