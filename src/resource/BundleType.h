#pragma once
// The bundle groups of the launch layer's asset map. A bundle belongs to a group
// when its file name begins with the group's name followed by "_"; callers
// compute some groups by arithmetic (a chapter's level sounds are 10 + section,
// its level scenes 17 + section), so the values are fixed.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

enum class BundleType : int32_t {
  shared = 0,
  bstatic = 1,
  bdynamic = 2,
  start = 3,
  loading = 4,
  anim_begin = 5,
  anim_end = 6,
  model = 7,
  uiaudio = 8,
  loginaudio = 9,
  levelaudio = 10,
  levelaudio1 = 11,
  levelaudio2 = 12,
  levelaudio3 = 13,
  levelaudio4 = 14,
  levelaudio5 = 15,
  levelaudio6 = 16,
  levelscene = 17,
  levelscene1 = 18,
  levelscene2 = 19,
  levelscene3 = 20,
  levelscene4 = 21,
  levelscene5 = 22,
  levelscene6 = 23,
  gameaudio = 24,
  gameui = 25,
  MAX = 26,
};

// The group's name ("levelaudio1"); "" for a value outside 0..26.
std::string_view BundleTypeName(BundleType type);
// The group of a value computed by arithmetic (10 + section).
inline BundleType BundleTypeOf(int32_t value) { return static_cast<BundleType>(value); }

// A set of groups that remembers the order in which values were added; adding a
// value already present changes nothing.
class BundleTypeSet {
 public:
  BundleTypeSet() = default;
  BundleTypeSet(std::initializer_list<BundleType> types) {
    for (BundleType t : types) Add(t);
  }
  // False when the value was already in the set.
  bool Add(BundleType type) {
    for (BundleType t : types_)
      if (t == type) return false;
    types_.push_back(type);
    return true;
  }
  bool Contains(BundleType type) const {
    for (BundleType t : types_)
      if (t == type) return true;
    return false;
  }
  size_t size() const { return types_.size(); }
  bool empty() const { return types_.empty(); }
  auto begin() const { return types_.begin(); }
  auto end() const { return types_.end(); }

 private:
  std::vector<BundleType> types_;
};
