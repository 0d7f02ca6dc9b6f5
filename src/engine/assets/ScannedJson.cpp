/*
 * Turns JSON text into three flat tables (nodes, object members, array items) in one recursive
 * pass, and turns chosen nodes back into Json values on request. Read clears the tables and runs a
 * Reader over the text; a refusal anywhere ends the pass and leaves them empty. A value's node is
 * added before those of its children, so the root is node 0, while a container's run of members or
 * items is added only when it closes. Texts and keys are views into the source, which has to stay
 * alive while Find and Value are used.
 */
#include "engine/assets/ScannedJson.h"

#include <algorithm>
#include <array>

#include "engine/base/JsonQuick.h"
#include "engine/base/Utf8Codec.h"

namespace engine {

// The members and items of the containers still open wait on one stack each and
// move to the tables as a run when their container closes.
class ScannedJson::Reader {
 public:
  Reader(ScannedJson& out, std::string_view text) : out_(out), p_(text.data()), end_(text.data() + text.size()) {}

  bool Document() {
    if (!Value(0)) return false;
    Space();
    // Only spaces may follow the root value: "{} x" is refused here.
    return p_ == end_;
  }

 private:
  // Characters by what they are to the reader.
  // kSpace: between values; kStop: ends a run of plain characters in a text (a quote,
  // a backslash, a control character, a byte of a non-ASCII character).
  enum : uint8_t { kSpace = 1, kStop = 2 };
  // Newline, return and tab are set after the loop because it marks them as kStop alone; with both
  // bits they are skipped between values yet refused inside a text. A blank has only kSpace, so it
  // does not end a plain run.
  static constexpr std::array<uint8_t, 256> kClass = [] {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 0x20; ++c) t[static_cast<size_t>(c)] = kStop;
    for (int c = 0x80; c < 0x100; ++c) t[static_cast<size_t>(c)] = kStop;
    t['"'] = kStop;
    t['\\'] = kStop;
    t[' '] = kSpace;
    t['\n'] = t['\r'] = t['\t'] = kSpace | kStop;
    return t;
  }();
  // Where char is signed, a byte from 0x80 up would be a negative index without the cast.
  static uint8_t ClassOf(char c) { return kClass[static_cast<unsigned char>(c)]; }

  void Space() {
    while (p_ != end_ && (ClassOf(*p_) & kSpace)) ++p_;
  }

  // Spaces stay skipped even when the character is not there, so a caller can go on to try another
  // one.
  bool Take(char c) {
    Space();
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }

  bool Word(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }

  // Gives an index, not a reference: nodes_ may move its elements as it grows.
  uint32_t Add(Kind kind) {
    out_.nodes_.emplace_back().kind = kind;
    return static_cast<uint32_t>(out_.nodes_.size() - 1);
  }

  // The characters between the quotes: plain ones and well-formed UTF-8; an
  // escape or a control character is not read.
  bool Text(std::string_view& out) {
    if (!Take('"')) return false;
    const char* start = p_;
    while (p_ != end_) {
      // A run of plain characters at once.
      while (p_ != end_ && !(ClassOf(*p_) & kStop)) ++p_;
      if (p_ == end_) break;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out = std::string_view(start, static_cast<size_t>(p_ - start));
        ++p_;
        return true;
      }
      if (c < 0x20 || c == '\\') return false;
      if (c < 0x80) {
        ++p_;
        continue;
      }
      const utf8::Decoded d =
          utf8::DecodeAt(std::string_view(p_, static_cast<size_t>(end_ - p_)), 0, utf8::Rule::kStrict);
      if (!d.ok) return false;
      // Steps over the whole character, so its continuation bytes are never looked at as starts.
      p_ += d.length;
    }
    return false;
  }

  // Kept as the general parser keeps it (its kind: unsigned, signed or double).
  bool Number(Node& n) {
    QuickJsonNumber q;
    if (!ReadQuickJsonNumber(p_, end_, q)) return false;
    switch (q.kind) {
      case QuickJsonNumber::Kind::kUnsigned: n.kind = Kind::kUnsigned; n.number.u = q.value.u; break;
      case QuickJsonNumber::Kind::kSigned: n.kind = Kind::kSigned; n.number.i = q.value.i; break;
      case QuickJsonNumber::Kind::kDouble: n.kind = Kind::kDouble; n.number.d = q.value.d; break;
    }
    return true;
  }

  bool Value(int depth) {
    Space();
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return Object(depth + 1);
      case '[': return Array(depth + 1);
      case '"': {
        std::string_view s;
        if (!Text(s)) return false;
        out_.nodes_[Add(Kind::kText)].text = s;
        return true;
      }
      // The node is added only once the word has matched. For "truex" the word matches, and the x
      // is then refused by whoever expects a comma, a closing bracket or the end.
      case 't': return Word("true") && (Add(Kind::kTrue), true);
      case 'f': return Word("false") && (Add(Kind::kFalse), true);
      case 'n': return Word("null") && (Add(Kind::kNull), true);
      default: return Number(out_.nodes_[Add(Kind::kNull)]);
    }
  }

  bool Array(int depth) {
    // The outermost container has depth 1, so 64 nested ones are read and the 65th is refused,
    // which bounds the recursion here and in ScannedJson::Value.
    if (depth > kMaxScanDepth || !Take('[')) return false;
    const uint32_t self = Add(Kind::kArray);
    if (Take(']')) return true;
    // Items above this mark are this array's own. For [1,[2,3]] the nodes are 0 outer, 1 the
    // number 1, 2 inner, 3 and 4 its numbers. The inner array closes first and moves 3, 4 out
    // (first 0, count 2); the outer then moves 1, 2 (first 2, count 2).
    const size_t first = items_.size();
    do {
      // The index the item's node is about to get, since Value adds that node ahead of any nested
      // ones.
      const auto item = static_cast<uint32_t>(out_.nodes_.size());
      if (!Value(depth)) return false;
      items_.push_back(item);
    } while (Take(','));
    if (!Take(']')) return false;
    // Looked up only now, as reading the items may have moved the nodes.
    Node& n = out_.nodes_[self];
    n.first = static_cast<uint32_t>(out_.items_.size());
    n.count = static_cast<uint32_t>(items_.size() - first);
    out_.items_.insert(out_.items_.end(), items_.begin() + static_cast<std::ptrdiff_t>(first), items_.end());
    items_.resize(first);
    return true;
  }

  bool Object(int depth) {
    if (depth > kMaxScanDepth || !Take('{')) return false;
    const uint32_t self = Add(Kind::kObject);
    if (Take('}')) return true;
    const size_t first = members_.size();
    do {
      Member m;
      // A key must follow each comma, so {"a":1,} is refused.
      if (!Text(m.key) || !Take(':')) return false;
      m.value = static_cast<uint32_t>(out_.nodes_.size());
      if (!Value(depth)) return false;
      members_.push_back(m);
    } while (Take(','));
    if (!Take('}')) return false;
    const auto begin = members_.begin() + static_cast<std::ptrdiff_t>(first);
    // Checked while the object's members are still the top run of the stack. Comparing raw bytes
    // is enough, as keys hold no escapes.
    if (Repeats(begin, members_.end())) return false;  // which value stands is the general parser's rule
    Node& n = out_.nodes_[self];
    n.first = static_cast<uint32_t>(out_.members_.size());
    n.count = static_cast<uint32_t>(members_.size() - first);
    out_.members_.insert(out_.members_.end(), begin, members_.end());
    members_.resize(first);
    return true;
  }

  // Whether two members share a key: side by side for a few, sorted for many.
  static bool Repeats(std::vector<Member>::const_iterator begin, std::vector<Member>::const_iterator end) {
    const auto n = static_cast<size_t>(end - begin);
    // Eight members take at most 28 comparisons and no allocation.
    if (n <= 8) {
      for (auto i = begin; i != end; ++i)
        for (auto j = begin; j != i; ++j)
          if (i->key == j->key) return true;
      return false;
    }
    // Sorts a copy of the keys, so the members keep the text's order.
    std::vector<std::string_view> keys;
    keys.reserve(n);
    for (auto it = begin; it != end; ++it) keys.push_back(it->key);
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
  }

  ScannedJson& out_;
  const char* p_;
  const char* end_;
  std::vector<Member> members_;
  std::vector<uint32_t> items_;
};

bool ScannedJson::Read(std::string_view text) {
  nodes_.clear();
  members_.clear();
  items_.clear();
  // Templates run to about one value in ten characters (fewer in indented ones).
  nodes_.reserve(text.size() / 8 + 4);
  // Estimates only, the tables grow past them when needed: 800 characters reserve 104 nodes, 84
  // members and 29 items.
  members_.reserve(text.size() / 10 + 4);
  items_.reserve(text.size() / 32 + 4);
  if (Reader(*this, text).Document()) return true;
  // Drops what was read before the refusal. root() has no node to give then, so it may be called
  // only after Read gave true.
  nodes_.clear();
  members_.clear();
  items_.clear();
  return false;
}

// A linear search; at most one member can match. A key whose value is null gives a kNull node, not
// a null pointer, and the pointer holds until the next Read.
const ScannedJson::Node* ScannedJson::Find(const Node& object, std::string_view key) const {
  if (object.kind != Kind::kObject) return nullptr;
  for (const Member* m = MembersBegin(object), *end = MembersEnd(object); m != end; ++m)
    if (m->key == key) return &nodes_[m->value];
  return nullptr;
}

Json ScannedJson::Value(const Node& n) const {
  switch (n.kind) {
    case Kind::kNull: return Json(nullptr);
    case Kind::kFalse: return Json(false);
    case Kind::kTrue: return Json(true);
    case Kind::kUnsigned: return Json(n.number.u);
    case Kind::kSigned: return Json(n.number.i);
    case Kind::kDouble: return Json(n.number.d);
    // Copies the characters, so the Json value does not depend on the source text.
    case Kind::kText: return Json(std::string(n.text));
    case Kind::kArray: {
      Json out = Json::array();
      auto& array = out.get_ref<Json::array_t&>();
      array.reserve(n.count);
      for (uint32_t i = 0; i < n.count; ++i) array.push_back(Value(Item(n, i)));
      return out;
    }
    case Kind::kObject: {
      Json out = Json::object();
      // Members are appended with no search for an equal key, which relies on Read having refused
      // repeated ones.
      auto& object = out.get_ref<Json::object_t&>();
      object.reserve(n.count);
      for (const Member* m = MembersBegin(n), *end = MembersEnd(n); m != end; ++m)
        object.emplace_back(std::string(m->key), Value(nodes_[m->value]));
      return out;
    }
  }
  return Json();
}

}  // namespace engine
