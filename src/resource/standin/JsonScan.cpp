#include "resource/standin/JsonScan.h"

#include <bit>
#include <cstring>

#include "engine/base/Json.h"

namespace Client::StandIn {

static_assert(engine::kMaxJsonDepth <= 8 * 64, "kinds_ holds one bit per open level");

namespace {

void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

inline bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The bytes a text holds as they stand (ASCII but controls, quote and backslash),
// and the bytes between tokens. NUL is neither, so the text's terminating NUL
// stops both scans.
constexpr std::array<bool, 256> kPlainTable = [] {
  std::array<bool, 256> t{};
  for (int c = 0x20; c < 0x80; ++c) t[static_cast<size_t>(c)] = c != '"' && c != '\\';
  return t;
}();
constexpr std::array<bool, 256> kSpaceTable = [] {
  std::array<bool, 256> t{};
  t[' '] = t['\n'] = t['\r'] = t['\t'] = true;
  return t;
}();
inline bool IsPlain(char c) { return kPlainTable[static_cast<unsigned char>(c)]; }
inline bool IsSpace(char c) { return kSpaceTable[static_cast<unsigned char>(c)]; }

[[gnu::always_inline]] inline const char* SkipSpace(const char* p) {
  while (IsSpace(*p)) ++p;
  return p;
}

// The first byte from p on that a text does not hold as it stands, eight bytes
// at a time while eight are left before the end.
[[gnu::always_inline]] inline const char* PlainRun(const char* p, const char* end) {
  constexpr uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
  while (end - p >= 8) {
    uint64_t x;
    std::memcpy(&x, p, 8);
    const uint64_t quote = x ^ (kOnes * '"'), backslash = x ^ (kOnes * '\\');
    // Per byte: below 0x20, 0x80 or more, a quote, a backslash. A borrow only
    // marks bytes above one truly marked, so the lowest mark is exact.
    const uint64_t marks =
        ((x - kOnes * 0x20) | x | ((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash)) & kHigh;
    if (marks) {
      if constexpr (std::endian::native == std::endian::little) return p + (std::countr_zero(marks) >> 3);
      else return p + (std::countl_zero(marks) >> 3);
    }
    p += 8;
  }
  while (IsPlain(*p)) ++p;
  return p;
}

}  // namespace

std::nullptr_t JsonScan::Fail(const char* at, const char* what) {
  if (error_.empty()) error_ = std::string(what) + " at byte " + std::to_string(at - begin_);
  return nullptr;
}

JsonScan::JsonScan(const std::string& text)
    : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {
  // A byte-order mark may open the text.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) p_ += 3;
}

char JsonScan::Peek() {
  p_ = SkipSpace(p_);
  return *p_;
}

// A NUL byte ends the text, as the JSON parser takes it.
bool JsonScan::AtEnd() { return Peek() == '\0'; }

void JsonScan::Push(bool object) {
  const size_t at = depth_++;
  const uint64_t bit = uint64_t{1} << (at & 63);
  if (object) kinds_[at >> 6] |= bit;
  else kinds_[at >> 6] &= ~bit;
}

bool JsonScan::Enter() {
  if (failed()) return false;
  const char* p = SkipSpace(p_);
  if (*p != '{') return Fail(p, "not an object"), false;
  if (depth_ >= engine::kMaxJsonDepth) return Fail(p, "nested too deep"), false;
  Push(true);
  first_ = true;
  p_ = p + 1;
  return true;
}

bool JsonScan::Next(std::string_view& key) {
  if (failed()) return false;
  const char* p = SkipSpace(p_);
  if (*p == '}') {
    first_ = false;
    p_ = p + 1;
    --depth_;
    return false;
  }
  if (!first_) {
    if (*p != ',') return Fail(p, "no ',' or '}' after a value"), false;
    p = SkipSpace(p + 1);
  }
  first_ = false;
  if (*p != '"') return Fail(p, "no key"), false;
  p = String(p, &key);
  if (!p) return false;
  p = SkipSpace(p);
  if (*p != ':') return Fail(p, "no ':' after a key"), false;
  p_ = SkipSpace(p + 1);
  return true;
}

bool JsonScan::Skip() {
  if (failed()) return false;
  const char* p = Value(p_);
  if (!p) return false;
  p_ = p;
  return true;
}

bool JsonScan::Take(std::string_view& value) {
  if (failed()) return false;
  const char* start = SkipSpace(p_);
  const char* p = Value(start);
  if (!p) return false;
  value = std::string_view(start, static_cast<size_t>(p - start));
  p_ = p;
  return true;
}

// At the opening quote of a text that is only passed over: a plain one ends
// here, one with escapes or other bytes goes to String.
[[gnu::always_inline]] inline const char* JsonScan::SkipString(const char* p) {
  const char* q = PlainRun(p + 1, end_);
  return *q == '"' ? q + 1 : String(p, nullptr);
}

[[gnu::always_inline]] inline const char* JsonScan::MemberKey(const char* p) {
  if (*p != '"') return Fail(p, "no key");
  p = SkipString(p);
  if (!p) return nullptr;
  p = SkipSpace(p);
  if (*p != ':') return Fail(p, "no ':' after a key");
  return p + 1;
}

// One value and all it holds, without recursion: the open levels below the
// one the value starts in are kept as bits in kinds_.
const char* JsonScan::Value(const char* p) {
  const size_t base = depth_;
  while (true) {
    p = SkipSpace(p);
    switch (*p) {
      case '{':
        if (depth_ >= engine::kMaxJsonDepth) return Fail(p, "nested too deep");
        p = SkipSpace(p + 1);
        if (*p == '}') {
          ++p;
          break;
        }
        Push(true);
        if (!(p = MemberKey(p))) return nullptr;
        continue;  // on to the member's value
      case '[':
        if (depth_ >= engine::kMaxJsonDepth) return Fail(p, "nested too deep");
        p = SkipSpace(p + 1);
        if (*p == ']') {
          ++p;
          break;
        }
        Push(false);
        continue;  // on to the first element
      case '"':
        if (!(p = SkipString(p))) return nullptr;
        break;
      case 't':
        if (!(p = Literal(p, "true"))) return nullptr;
        break;
      case 'f':
        if (!(p = Literal(p, "false"))) return nullptr;
        break;
      case 'n':
        if (!(p = Literal(p, "null"))) return nullptr;
        break;
      default:
        if (!(p = Number(p))) return nullptr;
        break;
    }
    // A value ended: close the levels that end with it, then on to the next value.
    while (true) {
      if (depth_ == base) return p;
      p = SkipSpace(p);
      const char c = *p;
      if (TopIsObject()) {
        if (c == ',') {
          if (!(p = MemberKey(SkipSpace(p + 1)))) return nullptr;
          break;
        }
        if (c != '}') return Fail(p, "no ',' or '}' after a value");
      } else {
        if (c == ',') {
          ++p;
          break;
        }
        if (c != ']') return Fail(p, "no ',' or ']' after a value");
      }
      ++p;
      --depth_;
    }
  }
}

const char* JsonScan::Literal(const char* p, std::string_view word) {
  // The text's NUL differs from every letter, so no byte past it is read.
  for (size_t i = 0; i < word.size(); ++i)
    if (p[i] != word[i]) return Fail(p, "not a value");
  return p + word.size();
}

const char* JsonScan::Number(const char* p) {
  const char* start = p;
  if (*p == '-') ++p;
  if (*p == '0') {
    ++p;
  } else {
    if (!IsDigit(*p)) return Fail(start, "not a value");
    while (IsDigit(*p)) ++p;
  }
  if (*p == '.') {
    ++p;
    if (!IsDigit(*p)) return Fail(p, "no digits after '.'");
    while (IsDigit(*p)) ++p;
  }
  if (*p == 'e' || *p == 'E') {
    ++p;
    if (*p == '+' || *p == '-') ++p;
    if (!IsDigit(*p)) return Fail(p, "no digits in an exponent");
    while (IsDigit(*p)) ++p;
  }
  return p;
}

const char* JsonScan::Hex4(const char* p, unsigned& code) {
  if (end_ - p < 4) return Fail(p, "short \\u escape");
  code = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = *p++;
    code <<= 4;
    if (IsDigit(c)) code |= static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') code |= static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') code |= static_cast<unsigned>(c - 'A' + 10);
    else return Fail(p, "bad \\u escape");
  }
  return p;
}

// At the character after a backslash; appends what it stands for to *out (when given).
const char* JsonScan::Escape(const char* p, std::string* out) {
  if (p >= end_) return Fail(p, "unended text");
  const char c = *p++;
  char plain = 0;
  switch (c) {
    case '"': plain = '"'; break;
    case '\\': plain = '\\'; break;
    case '/': plain = '/'; break;
    case 'b': plain = '\b'; break;
    case 'f': plain = '\f'; break;
    case 'n': plain = '\n'; break;
    case 'r': plain = '\r'; break;
    case 't': plain = '\t'; break;
    case 'u': {
      unsigned code = 0;
      if (!(p = Hex4(p, code))) return nullptr;
      if (code >= 0xDC00 && code <= 0xDFFF) return Fail(p, "a lone low surrogate");
      if (code >= 0xD800 && code <= 0xDBFF) {
        unsigned low = 0;
        if (end_ - p < 2 || p[0] != '\\' || p[1] != 'u') return Fail(p, "a high surrogate without its low one");
        if (!(p = Hex4(p + 2, low))) return nullptr;
        if (low < 0xDC00 || low > 0xDFFF) return Fail(p, "a high surrogate without its low one");
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      }
      if (out) AppendUtf8(*out, code);
      return p;
    }
    default:
      return Fail(p, "bad escape");
  }
  if (out) *out += plain;
  return p;
}

// At a byte of 0x80 or more: one well-formed UTF-8 sequence (no overlong forms,
// no surrogates, nothing past U+10FFFF). A byte out of range stops the check,
// and the text's NUL is out of every range, so no byte past it is read.
const char* JsonScan::Utf8(const char* p) {
  const auto at = [p](int i) { return static_cast<unsigned char>(p[i]); };
  const unsigned b0 = at(0);
  int n = 0;
  unsigned lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) n = 2;
  else if (b0 == 0xE0) n = 3, lo = 0xA0;
  else if (b0 >= 0xE1 && b0 <= 0xEC) n = 3;
  else if (b0 == 0xED) n = 3, hi = 0x9F;
  else if (b0 >= 0xEE && b0 <= 0xEF) n = 3;
  else if (b0 == 0xF0) n = 4, lo = 0x90;
  else if (b0 >= 0xF1 && b0 <= 0xF3) n = 4;
  else if (b0 == 0xF4) n = 4, hi = 0x8F;
  else return Fail(p, "ill-formed UTF-8");
  const unsigned b1 = at(1);
  if (b1 < lo || b1 > hi) return Fail(p, "ill-formed UTF-8");
  for (int i = 2; i < n; ++i)
    if (at(i) < 0x80 || at(i) > 0xBF) return Fail(p, "ill-formed UTF-8");
  return p + n;
}

// At the opening quote; returns past the closing one. With decoded given, the
// text's content: a view of the text itself when it has no escapes, else of key_.
const char* JsonScan::String(const char* p, std::string_view* decoded) {
  const char* const start = ++p;
  const char* from = start;  // the plain run not yet copied to key_
  bool escaped = false;
  while (true) {
    p = PlainRun(p, end_);
    const auto c = static_cast<unsigned char>(*p);
    if (c == '"') break;
    if (c >= 0x80) {
      if (!(p = Utf8(p))) return nullptr;
    } else if (c == '\\') {
      if (decoded) {
        if (!escaped) key_.clear();
        key_.append(from, p);
      }
      escaped = true;
      if (!(p = Escape(p + 1, decoded ? &key_ : nullptr))) return nullptr;
      from = p;
    } else if (p >= end_) {
      return Fail(p, "unended text");
    } else {
      return Fail(p, "a control character in a text");
    }
  }
  if (decoded) {
    if (escaped) {
      key_.append(from, p);
      *decoded = key_;
    } else {
      *decoded = std::string_view(start, static_cast<size_t>(p - start));
    }
  }
  return p + 1;
}

}  // namespace Client::StandIn
