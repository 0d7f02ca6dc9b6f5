#include "resource/standin/JsonScan.h"

#include <array>

#include "engine/base/Json.h"

namespace Client::StandIn {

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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The bytes a text holds as they stand (ASCII but controls, quote and backslash),
// and the bytes between tokens.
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

}  // namespace

bool JsonScan::Fail(const char* what) {
  if (error_.empty()) error_ = std::string(what) + " at byte " + std::to_string(p_ - begin_);
  return false;
}

JsonScan::JsonScan(std::string_view text)
    : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {
  // A byte-order mark may open the text.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") p_ += 3;
}

char JsonScan::Peek() {
  // Local pointers: the bytes read could otherwise be the members themselves.
  const char* p = p_;
  const char* const end = end_;
  while (p < end && IsSpace(*p)) ++p;
  p_ = p;
  return p < end ? *p : '\0';
}

// A NUL byte ends the text, as the JSON parser takes it.
bool JsonScan::AtEnd() { return Peek() == '\0'; }

bool JsonScan::Skip() { return Value(); }

bool JsonScan::Take(std::string_view& value) {
  Peek();
  const char* start = p_;
  if (!Value()) return false;
  value = std::string_view(start, static_cast<size_t>(p_ - start));
  return true;
}

bool JsonScan::Value() {
  switch (Peek()) {
    case '{':
      return Object(nullptr);
    case '[':
      return Array();
    case '"':
      return String(nullptr);
    case 't':
      return Literal("true");
    case 'f':
      return Literal("false");
    case 'n':
      return Literal("null");
    default:
      return Number();
  }
}

bool JsonScan::Members(const Member& member) {
  if (Peek() != '{') return Fail("not an object");
  return Object(&member);
}

// At the opening brace.
bool JsonScan::Object(const Member* member) {
  if (++depth_ > engine::kMaxJsonDepth) return Fail("nested too deep");
  ++p_;
  if (Peek() == '}') {
    ++p_;
    --depth_;
    return true;
  }
  while (true) {
    if (Peek() != '"') return Fail("no key");
    std::string_view key;
    if (!String(member ? &key : nullptr)) return false;
    if (Peek() != ':') return Fail("no ':' after a key");
    ++p_;
    Peek();
    if (member ? !(*member)(key, *this) : !Value()) return Fail("bad value");
    const char c = Peek();
    ++p_;
    if (c == '}') break;
    if (c != ',') return --p_, Fail("no ',' or '}' after a value");
  }
  --depth_;
  return true;
}

bool JsonScan::Array() {
  if (++depth_ > engine::kMaxJsonDepth) return Fail("nested too deep");
  ++p_;
  if (Peek() == ']') {
    ++p_;
    --depth_;
    return true;
  }
  while (true) {
    if (!Value()) return false;
    const char c = Peek();
    ++p_;
    if (c == ']') break;
    if (c != ',') return --p_, Fail("no ',' or ']' after a value");
  }
  --depth_;
  return true;
}

bool JsonScan::Literal(std::string_view word) {
  if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
    return Fail("not a value");
  p_ += word.size();
  return true;
}

bool JsonScan::Number() {
  const char* start = p_;
  auto digits = [this] {
    const char* const from = p_;
    const char* p = p_;
    const char* const end = end_;
    while (p < end && IsDigit(*p)) ++p;
    p_ = p;
    return p > from;
  };
  if (p_ < end_ && *p_ == '-') ++p_;
  if (p_ < end_ && *p_ == '0') ++p_;
  else if (!digits()) return p_ = start, Fail("not a value");
  if (p_ < end_ && *p_ == '.') {
    ++p_;
    if (!digits()) return Fail("no digits after '.'");
  }
  if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
    ++p_;
    if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
    if (!digits()) return Fail("no digits in an exponent");
  }
  return true;
}

bool JsonScan::Hex4(unsigned& code) {
  if (end_ - p_ < 4) return Fail("short \\u escape");
  code = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = *p_++;
    code <<= 4;
    if (IsDigit(c)) code |= static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') code |= static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') code |= static_cast<unsigned>(c - 'A' + 10);
    else return Fail("bad \\u escape");
  }
  return true;
}

// At the character after a backslash; appends what it stands for to *out (when given).
bool JsonScan::Escape(std::string* out) {
  if (p_ >= end_) return Fail("unended text");
  const char c = *p_++;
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
      if (!Hex4(code)) return false;
      if (code >= 0xDC00 && code <= 0xDFFF) return Fail("a lone low surrogate");
      if (code >= 0xD800 && code <= 0xDBFF) {
        unsigned low = 0;
        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return Fail("a high surrogate without its low one");
        p_ += 2;
        if (!Hex4(low)) return false;
        if (low < 0xDC00 || low > 0xDFFF) return Fail("a high surrogate without its low one");
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      }
      if (out) AppendUtf8(*out, code);
      return true;
    }
    default:
      return Fail("bad escape");
  }
  if (out) *out += plain;
  return true;
}

// At a byte of 0x80 or more: one well-formed UTF-8 sequence (no overlong forms,
// no surrogates, nothing past U+10FFFF).
bool JsonScan::Utf8() {
  const auto at = [this](ptrdiff_t i) { return i < end_ - p_ ? static_cast<unsigned char>(p_[i]) : 0u; };
  const unsigned b0 = at(0);
  ptrdiff_t n = 0;
  unsigned lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) n = 2;
  else if (b0 == 0xE0) n = 3, lo = 0xA0;
  else if (b0 >= 0xE1 && b0 <= 0xEC) n = 3;
  else if (b0 == 0xED) n = 3, hi = 0x9F;
  else if (b0 >= 0xEE && b0 <= 0xEF) n = 3;
  else if (b0 == 0xF0) n = 4, lo = 0x90;
  else if (b0 >= 0xF1 && b0 <= 0xF3) n = 4;
  else if (b0 == 0xF4) n = 4, hi = 0x8F;
  else return Fail("ill-formed UTF-8");
  const unsigned b1 = at(1);
  if (b1 < lo || b1 > hi) return Fail("ill-formed UTF-8");
  for (ptrdiff_t i = 2; i < n; ++i)
    if (at(i) < 0x80 || at(i) > 0xBF) return Fail("ill-formed UTF-8");
  p_ += n;
  return true;
}

// At the opening quote. With decoded given, the text's content: a view of the
// text itself when it has no escapes, else of key_.
bool JsonScan::String(std::string_view* decoded) {
  const char* start = ++p_;
  bool escaped = false;
  while (true) {
    const char* const from = p_;
    const char* p = p_;
    const char* const end = end_;
    while (p < end && IsPlain(*p)) ++p;
    p_ = p;
    if (p_ >= end_) return Fail("unended text");
    const auto c = static_cast<unsigned char>(*p_);
    if (c >= 0x80) {
      if (!Utf8()) return false;
    } else if (c == '\\') {
      if (decoded && !escaped) key_.assign(start, p_);
      else if (decoded) key_.append(from, p_);
      escaped = true;
      ++p_;
      if (!Escape(decoded ? &key_ : nullptr)) return false;
      continue;
    } else if (c != '"') {
      return Fail("a control character in a text");
    }
    if (decoded && escaped) key_.append(from, p_);
    if (c == '"') break;
  }
  if (decoded) *decoded = escaped ? std::string_view(key_) : std::string_view(start, static_cast<size_t>(p_ - start));
  ++p_;
  return true;
}

}  // namespace Client::StandIn
