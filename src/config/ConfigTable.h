#pragma once
// The rows of a configuration table by id, kept in file order.

#include <memory>
#include <unordered_map>
#include <vector>

namespace Client {

template <class T>
class ConfigTable {
 public:
  // False (and nothing added) when the id is already in the table.
  bool Add(int id, std::unique_ptr<T> row) {
    if (index_.count(id)) return false;
    index_.emplace(id, row.get());
    rows_.push_back(std::move(row));
    return true;
  }
  const T* Find(int id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : it->second;
  }
  bool ContainsKey(int id) const { return index_.count(id) != 0; }
  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  // The rows in file order.
  const std::vector<std::unique_ptr<T>>& rows() const { return rows_; }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

 private:
  std::vector<std::unique_ptr<T>> rows_;
  std::unordered_map<int, T*> index_;
};

}  // namespace Client
