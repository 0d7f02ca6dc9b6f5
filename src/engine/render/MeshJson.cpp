/*
 * Parses a small subset of JSON in one forward pass, building the value as it goes. Document wants
 * one object and nothing after it; Value chooses by the first character, and Object and Array call
 * back into it for what they hold. A failure at any level returns false all the way up, so a
 * half-built value never gets out.
 */
#include "engine/render/MeshJson.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

namespace engine {

namespace {

// Holds bare pointers into the text, which must outlive it. The position only moves forward, so
// one Reader serves one document.
class Reader {
 public:
  explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  std::optional<Json> Document() {
    Json value;
    if (!Object(value, 0)) return std::nullopt;
    Space();
    if (p_ != end_) return std::nullopt;
    return value;
  }

 private:
  void Space() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  // Skips blanks even when it fails, but then leaves the character itself for the next attempt.
  bool Take(char c) {
    Space();
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }

  // A text of printable ASCII without escapes.
  bool Text(std::string& out) {
    if (!Take('"')) return false;
    const char* start = p_;
    while (p_ != end_ && *p_ != '"') {
      const auto c = static_cast<unsigned char>(*p_);
      // A name with an escape or any non-ASCII byte makes the whole text fail here.
      if (c < 0x20 || c >= 0x80 || c == '\\') return false;
      ++p_;
    }
    if (p_ == end_) return false;
    out.assign(start, p_);
    ++p_;
    return true;
  }

  // A number as the general parser keeps it: a whole number without sign as unsigned, a
  // negative one as signed, anything with a fraction or an exponent as a double.
  bool Number(Json& out) {
    Space();
    const char* start = p_;
    if (p_ != end_ && *p_ == '-') ++p_;
    if (p_ == end_) return false;
    // A leading zero ends the whole part: in "07" the 7 is left over and fails the caller's check
    // for a comma or bracket.
    if (*p_ == '0') {
      ++p_;
    } else if (*p_ >= '1' && *p_ <= '9') {
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    } else {
      return false;
    }
    bool whole = true;
    if (p_ != end_ && *p_ == '.') {
      whole = false;
      ++p_;
      const char* digits = p_;
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
      if (p_ == digits) return false;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      whole = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      const char* digits = p_;
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
      if (p_ == digits) return false;
    }
    if (whole) {
      // Long whole numbers (where the general parser may fall back to a double) are left to it.
      if (p_ - start > 18) return false;
      if (*start == '-') {
        int64_t v = 0;
        if (std::from_chars(start, p_, v).ec != std::errc()) return false;
        out = v;
      } else {
        uint64_t v = 0;
        if (std::from_chars(start, p_, v).ec != std::errc()) return false;
        out = v;
      }
      return true;
    }
    double d = 0;
    const auto r = std::from_chars(start, p_, d);
    // A number out of a double's range, such as 1e999, is refused here.
    if (r.ec != std::errc() || r.ptr != p_) return false;
    out = d;
    return true;
  }

  bool Value(Json& out, int depth) {
    Space();
    if (p_ == end_) return false;
    if (*p_ == '{') return Object(out, depth + 1);
    if (*p_ == '[') return Array(out, depth + 1);
    if (*p_ == '"') {
      std::string s;
      if (!Text(s)) return false;
      out = std::move(s);
      return true;
    }
    // true, false and null end up here too, and fail on their first letter.
    return Number(out);
  }

  bool Array(Json& out, int depth) {
    // The root object is depth 0, "parts" 1, a part 2 and its number arrays 3; anything nested
    // deeper fails, which also bounds the recursion.
    if (depth > 3 || !Take('[')) return false;
    out = Json::array();
    if (Take(']')) return true;
    do {
      Json v;
      // After a comma a value must follow, so "[1,]" fails.
      if (!Value(v, depth)) return false;
      out.push_back(std::move(v));
    } while (Take(','));
    return Take(']');
  }

  bool Object(Json& out, int depth) {
    if (depth > 3 || !Take('{')) return false;
    out = Json::object();
    if (Take('}')) return true;
    do {
      std::string key;
      if (!Text(key) || !Take(':')) return false;
      Json v;
      if (!Value(v, depth)) return false;
      out[key] = std::move(v);  // a repeated key: the last value, as the general parser keeps it
    } while (Take(','));
    return Take('}');
  }

  const char* p_;
  const char* end_;
};

}  // namespace

std::optional<Json> ReadMeshJson(std::string_view text) { return Reader(text).Document(); }

}  // namespace engine
