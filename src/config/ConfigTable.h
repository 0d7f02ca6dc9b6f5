#pragma once
// The rows of a configuration table by id, kept in file order. The ids are
// indexed in one open-addressed array (no allocation per row).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Client {

template <class T>
class ConfigTable {
 public:
  // False (and nothing added) when the id is already in the table.
  bool Add(int id, std::unique_ptr<T> row) {
    if ((rows_.size() + 1) * 2 > slots_.size()) Rehash((rows_.size() + 1) * 2);
    uint32_t& slot = slots_[SlotOf(id)];
    if (slot != 0) return false;
    rows_.push_back(std::move(row));
    ids_.push_back(id);
    slot = static_cast<uint32_t>(rows_.size());
    return true;
  }
  const T* Find(int id) const {
    if (slots_.empty()) return nullptr;
    const uint32_t slot = slots_[SlotOf(id)];
    return slot == 0 ? nullptr : rows_[slot - 1].get();
  }
  bool ContainsKey(int id) const { return Find(id) != nullptr; }
  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  // Room for n rows in all.
  void reserve(size_t n) {
    rows_.reserve(n);
    ids_.reserve(n);
    if (n * 2 > slots_.size()) Rehash(n * 2);
  }
  // The rows in file order.
  const std::vector<std::unique_ptr<T>>& rows() const { return rows_; }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

 private:
  static size_t Hash(int id) {
    return static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15u) >> 32);
  }
  // Where id is in slots_, or the free slot where it would go.
  size_t SlotOf(int id) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = Hash(id) & mask;; i = (i + 1) & mask) {
      const uint32_t slot = slots_[i];
      if (slot == 0 || ids_[slot - 1] == id) return i;
    }
  }
  // At least atLeast slots (a power of two), every row placed again.
  void Rehash(size_t atLeast) {
    size_t size = 16;
    while (size < atLeast) size *= 2;
    slots_.assign(size, 0);
    for (size_t r = 0; r < ids_.size(); ++r) slots_[SlotOf(ids_[r])] = static_cast<uint32_t>(r + 1);
  }

  std::vector<std::unique_ptr<T>> rows_;
  std::vector<int> ids_;          // the id of each row, in rows_' order
  std::vector<uint32_t> slots_;   // by the id's hash: 1 + the row's index, 0 free
};

}  // namespace Client
