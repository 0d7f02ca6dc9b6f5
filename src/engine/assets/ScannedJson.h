#pragma once
// A small strict reader for the JSON of template files: the text is read once
// into a flat table of values that point into it (no value tree, no copies of
// names and texts), for readers that look a few keys up and turn only the
// field values they hand on into JSON values.
//
// It reads a plain subset: objects, arrays, texts in well-formed UTF-8
// without escapes, numbers, true, false and null, nested at most
// kMaxScanDepth deep, no key twice in one object. Any other text (escapes,
// long whole numbers, a byte order mark, anything that is not JSON) is not
// read: Read gives false and the caller parses the text the general way,
// which reads it or reports what is wrong. What it does read, Value() turns
// into exactly what ParseJson gives for the same text, to each number's kind.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"

namespace engine {

inline constexpr int kMaxScanDepth = 64;

class ScannedJson {
 public:
  enum class Kind : uint8_t { kNull, kFalse, kTrue, kUnsigned, kSigned, kDouble, kText, kArray, kObject };

  // One value; containers name a run of members (objects) or items (arrays).
  struct Node {
    Kind kind = Kind::kNull;
    uint32_t first = 0;  // containers: the first member or item
    uint32_t count = 0;  // containers: how many
    union {
      uint64_t u;
      int64_t i;
      double d;
    } number{0};
    std::string_view text;  // texts: the characters between the quotes
  };
  struct Member {
    std::string_view key;
    uint32_t value;
  };

  // Reads a whole document; false when the text is not of the subset (see above).
  // The text must outlive this table.
  bool Read(std::string_view text);

  const Node& root() const { return nodes_.front(); }
  const Node& node(uint32_t index) const { return nodes_[index]; }

  bool IsObject(const Node& n) const { return n.kind == Kind::kObject; }
  bool IsArray(const Node& n) const { return n.kind == Kind::kArray; }
  bool IsText(const Node& n) const { return n.kind == Kind::kText; }
  bool IsBool(const Node& n) const { return n.kind == Kind::kFalse || n.kind == Kind::kTrue; }
  // A whole number (with or without a sign), as the JSON value's is_number_integer.
  bool IsInteger(const Node& n) const { return n.kind == Kind::kUnsigned || n.kind == Kind::kSigned; }

  // An object's member by key, or null (also for a value that is no object).
  const Node* Find(const Node& object, std::string_view key) const;
  // An object's members, in the text's order.
  const Member* MembersBegin(const Node& object) const { return members_.data() + object.first; }
  const Member* MembersEnd(const Node& object) const { return members_.data() + object.first + object.count; }
  // An array's item.
  const Node& Item(const Node& array, uint32_t i) const { return nodes_[items_[array.first + i]]; }

  // The value as the JSON value ParseJson makes of its text.
  Json Value(const Node& n) const;

 private:
  class Reader;

  std::vector<Node> nodes_;
  std::vector<Member> members_;
  std::vector<uint32_t> items_;
};

}  // namespace engine
