/*
 * Puts a lookup interface over a map-like container and forwards reads to it through a single
 * pointer, the only state held. The writing methods all end in one throwing helper, so they fail
 * whatever their arguments are.
 */
#pragma once
// A read-only view of a dictionary (launch layer). The wrapped dictionary is
// referenced, not copied: changes made through other references show through.
// Every write throws NotSupportedError("This dictionary is read-only").

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

// Shares its base with the std::out_of_range thrown by failed reads, so a handler for
// std::logic_error catches both.
class NotSupportedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

template <class Dictionary>
class ReadOnlyDictionary {
 public:
  using key_type = typename Dictionary::key_type;
  using mapped_type = typename Dictionary::mapped_type;
  using value_type = std::pair<const key_type, mapped_type>;

  // Only the address is kept, so the dictionary must outlive this view.
  explicit ReadOnlyDictionary(const Dictionary& dictionary) : _dictionary(&dictionary) {}

  // A missing key throws std::out_of_range, as the dictionary does.
  const mapped_type& operator[](const key_type& key) const { return _dictionary->at(key); }
  void Set(const key_type&, const mapped_type&) { ReadOnly(); }
  // Returns a copy in iteration order, which later changes do not reach. Values uses the same
  // order, so the two lists match by index while the dictionary is unchanged.
  std::vector<key_type> Keys() const {
    std::vector<key_type> out;
    for (const auto& kv : *_dictionary) out.push_back(kv.first);
    return out;
  }
  std::vector<mapped_type> Values() const {
    std::vector<mapped_type> out;
    for (const auto& kv : *_dictionary) out.push_back(kv.second);
    return out;
  }
  bool ContainsKey(const key_type& key) const { return _dictionary->find(key) != _dictionary->end(); }
  void Add(const key_type&, const mapped_type&) { ReadOnly(); }
  bool Remove(const key_type&) { ReadOnly(); }
  bool TryGetValue(const key_type& key, mapped_type& value) const {
    auto it = _dictionary->find(key);
    // On a missing key, value keeps what the caller had in it.
    if (it == _dictionary->end()) return false;
    value = it->second;
    return true;
  }
  int Count() const { return static_cast<int>(_dictionary->size()); }
  bool IsReadOnly() const { return true; }
  void Add(const value_type&) { ReadOnly(); }
  void Clear() { ReadOnly(); }
  bool Contains(const value_type& item) const {
    auto it = _dictionary->find(item.first);
    // The key alone is not enough: the stored value must also compare equal.
    return it != _dictionary->end() && it->second == item.second;
  }
  void CopyTo(std::vector<std::pair<key_type, mapped_type>>& array, size_t arrayIndex) const {
    // The array is never grown. The first test keeps the unsigned subtraction from wrapping when
    // the index is past the end; with size 5 and index 3, at most two entries fit.
    if (arrayIndex > array.size() || array.size() - arrayIndex < _dictionary->size())
      throw std::out_of_range("arrayIndex");
    size_t i = arrayIndex;
    for (const auto& kv : *_dictionary) array[i++] = {kv.first, kv.second};
  }
  bool Remove(const value_type&) { ReadOnly(); }
  auto begin() const { return _dictionary->begin(); }
  auto end() const { return _dictionary->end(); }

 private:
  // Being noreturn lets the Remove overloads, which promise a bool, end without a return
  // statement.
  [[noreturn]] static void ReadOnly() { throw NotSupportedError("This dictionary is read-only"); }
  const Dictionary* _dictionary;
};
