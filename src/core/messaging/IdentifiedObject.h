#pragma once
// A monotonic identity value: stable while the object lives and never reused in
// a run, so it can key weak collections (an address can be reused after free).

#include <atomic>
#include <cstdint>

namespace Client::Messaging::Collections {

class IdentifiedObject {
 public:
  IdentifiedObject() : m_ObjectId(NextId()) {}
  IdentifiedObject(const IdentifiedObject&) : m_ObjectId(NextId()) {}
  IdentifiedObject& operator=(const IdentifiedObject&) { return *this; }
  virtual ~IdentifiedObject() = default;

  int64_t GetObjectId() const { return m_ObjectId; }

 private:
  static int64_t NextId() {
    static std::atomic<int64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }
  int64_t m_ObjectId;
};

}  // namespace Client::Messaging::Collections
