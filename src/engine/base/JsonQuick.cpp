#include "engine/base/JsonQuick.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/base/Utf8Codec.h"

namespace engine {

namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  std::optional<Json> Document() {
    Json value;
    if (!Value(value, 0)) return std::nullopt;
    Space();
    if (p_ != end_) return std::nullopt;
    return value;
  }

 private:
  static constexpr int kMaxDepth = static_cast<int>(kMaxQuickJsonDepth);

  void Space() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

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

  bool Hex4(uint32_t& out) {
    if (end_ - p_ < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = *p_++;
      out <<= 4;
      if (c >= '0' && c <= '9') out |= static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') out |= static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') out |= static_cast<uint32_t>(c - 'A' + 10);
      else return false;
    }
    return true;
  }

  // After a backslash: the escaped character onto `out`. A \u escape of half a
  // surrogate pair stands only with its other half.
  bool Escape(std::string& out) {
    if (p_ == end_) return false;
    switch (*p_++) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      default: return false;
    }
    uint32_t cp = 0;
    if (!Hex4(cp)) return false;
    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      uint32_t low = 0;
      if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    utf8::Append(out, cp);
    return true;
  }

  bool Text(std::string& out) {
    if (!Take('"')) return false;
    out.clear();
    for (;;) {
      // A run of plain characters is copied at once.
      const char* start = p_;
      while (p_ != end_) {
        const auto c = static_cast<unsigned char>(*p_);
        if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
        ++p_;
      }
      out.append(start, p_);
      if (p_ == end_) return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c == '\\') {
        ++p_;
        if (!Escape(out)) return false;
      } else if (c >= 0x80) {
        // Only well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
        const utf8::Decoded d = utf8::DecodeAt(std::string_view(p_, static_cast<size_t>(end_ - p_)), 0,
                                               utf8::Rule::kStrict);
        if (!d.ok) return false;
        out.append(p_, d.length);
        p_ += d.length;
      } else {
        return false;  // a control character
      }
    }
  }

  bool Number(Json& out) {
    QuickJsonNumber n;
    if (!ReadQuickJsonNumber(p_, end_, n)) return false;
    switch (n.kind) {
      case QuickJsonNumber::Kind::kUnsigned: out = n.value.u; break;
      case QuickJsonNumber::Kind::kSigned: out = n.value.i; break;
      case QuickJsonNumber::Kind::kDouble: out = n.value.d; break;
    }
    return true;
  }

  bool Value(Json& out, int depth) {
    Space();
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return Object(out, depth + 1);
      case '[': return Array(out, depth + 1);
      case '"': {
        std::string s;
        if (!Text(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't': return Word("true") && (out = true, true);
      case 'f': return Word("false") && (out = false, true);
      case 'n': return Word("null") && (out = nullptr, true);
      default: return Number(out);
    }
  }

  // The items are gathered on one stack for the whole document and the array made at its
  // size once.
  bool Array(Json& out, int depth) {
    if (depth > kMaxDepth || !Take('[')) return false;
    out = Json::array();
    if (Take(']')) return true;
    const size_t first = items_.size();
    do {
      Json v;
      if (!Value(v, depth)) return false;
      items_.push_back(std::move(v));
    } while (Take(','));
    if (!Take(']')) return false;
    auto& array = out.get_ref<Json::array_t&>();
    array.reserve(items_.size() - first);
    for (size_t i = first; i < items_.size(); ++i) array.push_back(std::move(items_[i]));
    items_.resize(first);
    return true;
  }

  // The members are gathered first and the object made at its size once: an
  // object's members hold their keys const, so growing it member by member
  // would copy every value before them (whole subtrees) again and again.
  bool Object(Json& out, int depth) {
    if (depth > kMaxDepth || !Take('{')) return false;
    out = Json::object();
    if (Take('}')) return true;
    const size_t first = members_.size();
    do {
      std::string key;
      Json value;
      if (!Text(key) || !Take(':') || !Value(value, depth)) return false;
      members_.emplace_back(std::move(key), std::move(value));
    } while (Take(','));
    if (!Take('}')) return false;
    auto& object = out.get_ref<Json::object_t&>();
    object.reserve(members_.size() - first);
    struct Drop {  // the members leave the stack however this ends
      std::vector<std::pair<std::string, Json>>& stack;
      size_t first;
      ~Drop() { stack.resize(first); }
    } drop{members_, first};
    const auto begin = members_.begin() + static_cast<std::ptrdiff_t>(first);
    if (!Repeats(begin, members_.end())) {
      for (auto it = begin; it != members_.end(); ++it) object.emplace_back(std::move(it->first), std::move(it->second));
      return true;
    }
    for (auto it = begin; it != members_.end(); ++it) {
      auto& [key, value] = *it;
      // A repeated key: the last value in the first place, as the general parser keeps it.
      if (auto at = object.find(key); at != object.end())
        at->second = std::move(value);
      else
        object.emplace_back(std::move(key), std::move(value));
    }
    return true;
  }

  // Whether two members share a key: side by side for a few, sorted for many (a
  // table of a hundred names would otherwise compare every pair).
  using Members = std::vector<std::pair<std::string, Json>>;
  static bool Repeats(Members::const_iterator begin, Members::const_iterator end) {
    const auto n = static_cast<size_t>(end - begin);
    if (n <= 8) {
      for (auto i = begin; i != end; ++i)
        for (auto j = begin; j != i; ++j)
          if (i->first == j->first) return true;
      return false;
    }
    std::vector<std::string_view> keys;
    keys.reserve(n);
    for (auto it = begin; it != end; ++it) keys.emplace_back(it->first);
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
  }

  const char* p_;
  const char* end_;
  // The members and items read so far of the objects and arrays still open, innermost last.
  std::vector<std::pair<std::string, Json>> members_;
  std::vector<Json> items_;
};

}  // namespace

bool ReadQuickJsonNumber(const char*& p, const char* end, QuickJsonNumber& out) {
  const char* start = p;
  if (p != end && *p == '-') ++p;
  if (p == end) return false;
  if (*p == '0') {
    ++p;
  } else if (*p >= '1' && *p <= '9') {
    while (p != end && *p >= '0' && *p <= '9') ++p;
  } else {
    return false;
  }
  bool whole = true;
  if (p != end && *p == '.') {
    whole = false;
    ++p;
    const char* digits = p;
    while (p != end && *p >= '0' && *p <= '9') ++p;
    if (p == digits) return false;
  }
  if (p != end && (*p == 'e' || *p == 'E')) {
    whole = false;
    ++p;
    if (p != end && (*p == '+' || *p == '-')) ++p;
    const char* digits = p;
    while (p != end && *p >= '0' && *p <= '9') ++p;
    if (p == digits) return false;
  }
  if (whole) {
    // Long whole numbers (where the general parser may fall back to a double) are left to it.
    if (p - start > 18) return false;
    if (*start == '-') {
      out.kind = QuickJsonNumber::Kind::kSigned;
      return std::from_chars(start, p, out.value.i).ec == std::errc();
    }
    out.kind = QuickJsonNumber::Kind::kUnsigned;
    return std::from_chars(start, p, out.value.u).ec == std::errc();
  }
  out.kind = QuickJsonNumber::Kind::kDouble;
  const auto r = std::from_chars(start, p, out.value.d);
  return r.ec == std::errc() && r.ptr == p;  // out of range: left to the general parser
}

std::optional<Json> ReadJsonQuick(std::string_view text) { return Reader(text).Document(); }

}  // namespace engine
