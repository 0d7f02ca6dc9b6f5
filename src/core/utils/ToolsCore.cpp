/*
 * Holds the logic of the general tools: text checks, bit access, random picks, identifiers, colour
 * parsing, digests and thin calls into the engine. It does not log; bad input comes back as false,
 * an empty optional or no action, and the caller decides what to report. Most text checks first
 * convert UTF-8 to UTF-16 and then walk the units. The random source for picks is passed in, while
 * identifiers use a generator kept per thread.
 */
#include "core/utils/ToolsCore.h"

#include <algorithm>
#include <array>
#include <random>
#include <utility>

#include "core/utils/Digest.h"
#include "core/utils/StringCore.h"
#include "core/utils/Utf16.h"
#include "engine/device/Reachability.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Client::ToolsCore {
namespace {

bool IsIdeograph(char16_t c) { return c >= 0x4E00 && c <= 0x9FA5; }
bool IsAsciiAlnum(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); }

// The e-mail pattern
//   ^([\w-\.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([\w-]+\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$
// matched by hand: a backtracking regex engine recurses once per character and
// overflows the stack on a long text. Word characters are letters and digits
// of the scripts below and the underscore; symbols, punctuation and spaces of
// any script are not. The top-level part is ASCII.
bool IsWordCodePoint(char32_t c) {
  if (c < 0x80) return IsAsciiAlnum(static_cast<char16_t>(c)) || c == U'_';
  // Both ends of each range are included. The scan tests every range in turn, so it does not
  // depend on their order.
  static constexpr std::pair<char32_t, char32_t> kLetters[] = {
      {0x00AA, 0x00AA},   {0x00B5, 0x00B5},   {0x00BA, 0x00BA},   {0x00C0, 0x00D6},   {0x00D8, 0x00F6},
      {0x00F8, 0x02C1},   {0x0386, 0x0386},   {0x0388, 0x03FF},   {0x0400, 0x0481},   {0x048A, 0x052F},
      {0x0531, 0x0556},   {0x0561, 0x0587},   {0x05D0, 0x05EA},   {0x0620, 0x064A},   {0x0660, 0x0669},
      {0x0E01, 0x0E30},   {0x3041, 0x3096},   {0x30A1, 0x30FA},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
      {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFF10, 0xFF19},   {0xFF21, 0xFF3A},   {0xFF41, 0xFF5A},
      {0x20000, 0x2FA1F}};
  for (const auto& [first, last] : kLetters)
    if (c >= first && c <= last) return true;
  return false;
}

// The length in units of the word character at t[i], or 0 when there is none.
size_t WordCharAt(std::u16string_view t, size_t i) {
  const char16_t u = t[i];
  if (u >= 0xD800 && u <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF) {
    // Each half carries ten bits: D840 DC00 gives 0x10000 + (0x40 << 10) + 0 = 0x20000, which the
    // last range of the table accepts, so the length is 2.
    const char32_t c = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(t[i + 1]) - 0xDC00);
    return IsWordCodePoint(c) ? 2 : 0;
  }
  if (u >= 0xD800 && u <= 0xDFFF) return 0;  // a lone surrogate
  return IsWordCodePoint(u) ? 1 : 0;
}

// Whether t[from, to) is word characters and the given extra units only.
bool AllWordOr(std::u16string_view t, size_t from, size_t to, std::u16string_view extra) {
  for (size_t k = from; k < to;) {
    // The extra units are tested first because "." and "-" are not word characters and would
    // otherwise end the check.
    if (extra.find(t[k]) != std::u16string_view::npos) {
      ++k;
      continue;
    }
    const size_t n = WordCharAt(t, k);
    if (n == 0 || k + n > to) return false;
    k += n;
  }
  return true;
}
bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// [a-zA-Z]{2,4} or [0-9]{1,3}, then an optional "]".
bool IsTopLevelPart(std::u16string_view t) {
  if (!t.empty() && t.back() == u']') t.remove_suffix(1);
  if (t.empty()) return false;
  // The first character picks the form, and the rest must keep to it: "com" and "12" pass, "c0m"
  // and "1a" do not.
  if (IsAsciiLetter(t.front()))
    return t.size() >= 2 && t.size() <= 4 && std::all_of(t.begin(), t.end(), IsAsciiLetter);
  return t.size() <= 3 && std::all_of(t.begin(), t.end(), IsAsciiDigit);
}

// "[" and three groups of 1 to 3 digits, each followed by "."; the rest is the top-level part.
bool IsBracketedDomain(std::u16string_view r) {
  size_t i = 1;
  for (int group = 0; group < 3; ++group) {
    size_t digits = 0;
    while (i < r.size() && IsAsciiDigit(r[i]) && digits < 4) ++i, ++digits;
    if (digits < 1 || digits > 3 || i >= r.size() || r[i] != u'.') return false;
    ++i;
  }
  return IsTopLevelPart(r.substr(i));
}

// One or more labels of word characters and hyphens, each followed by "."; the
// rest after the last "." is the top-level part.
bool IsLabelDomain(std::u16string_view r) {
  const size_t lastDot = r.rfind(u'.');
  if (lastDot == std::u16string_view::npos) return false;
  size_t start = 0;
  // For "b.co.uk" the last dot is at 4: the loop checks "b" and "co", then start becomes 5 and
  // "uk" goes to the top-level check.
  while (start <= lastDot) {
    const size_t dot = r.find(u'.', start);
    if (dot == start) return false;  // an empty label
    if (!AllWordOr(r, start, dot, u"-")) return false;
    start = dot + 1;
  }
  return IsTopLevelPart(r.substr(lastDot + 1));
}

}  // namespace

bool IsEmailValid(std::string_view strEmail) {
  const std::u16string units = Utf16::FromUtf8(strEmail);
  const std::u16string_view text(units);
  const size_t at = text.find(u'@');
  if (at == 0 || at == std::u16string_view::npos) return false;
  if (!AllWordOr(text, 0, at, u".-")) return false;
  const std::u16string_view domain = text.substr(at + 1);
  if (!domain.empty() && domain.front() == u'[') return IsBracketedDomain(domain);
  return IsLabelDomain(domain);
}

bool IsPhoneNumberValid(std::string_view s) {
  // The length test comes first, so the reads of s[0] and s[1] are in range. The second digit must
  // be 3 to 9.
  if (s.size() != 11 || s[0] != '1' || s[1] < '3' || s[1] > '9') return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Works on single UTF-16 units, so an ideograph stored as a surrogate pair gives false, as does
// the empty text. The range is narrower than the one the e-mail check uses.
bool IsChinese(std::string_view str) {
  std::u16string units = Utf16::FromUtf8(str);
  if (units.empty()) return false;
  for (char16_t c : units)
    if (!IsIdeograph(c)) return false;
  return true;
}

bool IsChineseOrLetterOrNumber(std::string_view str) {
  std::u16string units = Utf16::FromUtf8(str);
  if (units.empty()) return false;
  for (char16_t c : units)
    if (!IsIdeograph(c) && !IsAsciiAlnum(c)) return false;
  return true;
}

// mask is a bit index, not a mask: src 10 (binary 1010) with index 3 gives 1. Only its low five
// bits count, so 33 reads bit 1; this also keeps the shift below 32.
int GetIntSomeBit(int src, int mask) {
  return static_cast<int>((static_cast<uint32_t>(src) >> (static_cast<uint32_t>(mask) & 31u)) & 1u);
}

// Changes src in place and returns the new value as well: src 8 with index 1 and flag true becomes
// 10. The index wraps as in GetIntSomeBit.
int SetIntSomeBit(int& src, int mask, bool flag) {
  uint32_t bit = 1u << (static_cast<uint32_t>(mask) & 31u);
  uint32_t v = static_cast<uint32_t>(src);
  v = flag ? (v | bit) : (v & ~bit);
  src = static_cast<int>(v);
  return src;
}

std::optional<std::vector<int>> GetNoRepeatRandom(SharedRandom& random, int start, int end, int n) {
  if (end < start || n <= 0) return std::nullopt;
  // Both ends belong to the range. The count is 64-bit because the full int range has more values
  // than an int can hold.
  int64_t count = int64_t(end) - start + 1;
  if (n > count) return std::nullopt;
  std::vector<int> pool(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) pool[static_cast<size_t>(i)] = static_cast<int>(start + i);
  std::vector<int> out(static_cast<size_t>(n));
  const int64_t L = count;
  for (int j = 0; j < n; ++j) {
    // A partial shuffle: the picked value is replaced by the last one still in play, and the next
    // draw is one shorter. From 5 to 8, k = 1 picks 6 and leaves 5, 8, 7 for the next draw. This
    // is what prevents repeats, and the pool takes memory for the whole range however small n is.
    int64_t k = random.Next() % (L - j);
    out[static_cast<size_t>(j)] = pool[static_cast<size_t>(k)];
    pool[static_cast<size_t>(k)] = pool[static_cast<size_t>(L - j - 1)];
  }
  return out;
}

namespace {

// The 36 characters of a new version-4 GUID's text ("xxxxxxxx-xxxx-4xxx-yxxx-
// xxxxxxxxxxxx", lower-case), written in place: identifiers are made for every
// sound played and every timer line.
std::array<char, 36> NewGuidChars() {
  // One generator per thread, seeded on that thread's first call, so no lock is needed.
  thread_local std::mt19937_64 engine{std::random_device{}()};
  uint64_t hi = engine(), lo = engine();
  hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 1
  static constexpr char kDigits[] = "0123456789abcdef";
  std::array<char, 36> out{};
  size_t at = 0;
  for (int nibble = 0; nibble < 32; ++nibble) {
    if (nibble == 8 || nibble == 12 || nibble == 16 || nibble == 20) out[at++] = '-';
    const uint64_t half = nibble < 16 ? hi : lo;
    // Nibble 0 is the top four bits of hi. Nibble 12 is shifted by 12 and hits the version digit
    // set above; nibble 16 is the top of lo and comes out as 8, 9, a or b.
    out[at++] = kDigits[(half >> (60 - 4 * (nibble % 16))) & 0xF];
  }
  return out;
}

}  // namespace

std::string NewGuidText() {
  const std::array<char, 36> chars = NewGuidChars();
  return std::string(chars.data(), chars.size());
}

uint64_t GetGuidUI64() {
  const std::array<char, 36> chars = NewGuidChars();
  return HashGuidText(std::string_view(chars.data(), chars.size()));
}

// The arithmetic wraps modulo 2^64 by design of unsigned types. The result depends on the order
// and letter case of the text, and a change to either constant changes the value for every text.
uint64_t HashGuidText(std::string_view guid) {
  uint64_t h = 3074457345618258791ull;
  for (char c : guid) h = (h + static_cast<unsigned char>(c)) * 3074457345618258799ull;
  return h;
}

std::optional<Color32> ParseHexColor(std::string_view strHex) {
  std::string s = StringCore::ReplaceAll(StringCore::ReplaceAll(strHex, "0x", ""), "#", "");
  size_t length = s.size();
  size_t b = s.find_first_not_of(" \t\r\n\v\f");
  size_t e = s.find_last_not_of(" \t\r\n\v\f");
  if (b == std::string::npos) return std::nullopt;
  std::string digits = s.substr(b, e - b + 1);
  // Eight digits of four bits fill v exactly; a ninth would push the first one out.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t v = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    v = (v << 4) | static_cast<uint32_t>(d);
  }
  Color32 out;
  // Six characters are red, green and blue with full alpha: "#FF8000" gives 255, 128, 0, 255. With
  // eight the lowest byte is the alpha: "FF800040" gives alpha 64.
  if (length == 6) {
    out = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
  } else {
    out = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    if (length != 8) out.a = 255;
  }
  return out;
}

// With includeChild the call repeats for each child and so reaches the whole subtree, one level of
// recursion per level of the tree.
void SetLayer(engine::SceneObject* go, int layer, bool includeChild) {
  if (!go) return;
  go->set_layer(layer);
  if (!includeChild) return;
  engine::Transform& t = go->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    if (engine::Transform* child = t.GetChild(i)) SetLayer(&child->sceneObject(), layer, true);
  }
}

bool IsConnectNet() { return engine::Reachability::isReachable(); }

bool IsWifiConnect() {
  return engine::Reachability::internetReachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void SetTimeScaleZero() { engine::Time::set_timeScale(0); }
float GetTimeScale() { return engine::Time::timeScale(); }
// Sets 1, not the scale that was in force before SetTimeScaleZero; a caller that needs the old
// value must keep it.
void ResetTimeScale() { engine::Time::set_timeScale(1); }

// The digest is taken over an ASCII form of the text, not over its UTF-8 bytes: "é1" is hashed as
// "?1". For non-ASCII text it therefore differs from an MD5 of the same bytes.
std::string GetStringMd5(std::string_view stringMessage) {
  std::u16string units = Utf16::FromUtf8(stringMessage);
  std::string ascii;
  ascii.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    char16_t c = units[i];
    if (c < 0x80) {
      ascii += static_cast<char>(c);
    } else {
      ascii += '?';
      // a character outside the BMP is one character, one "?"
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) ++i;
    }
  }
  return Digest::ToHex(Digest::Md5(ascii), false);
}

std::string StreamMd5Lower(std::istream& stream) { return Digest::ToHex(Digest::Md5(stream), false); }

}  // namespace Client::ToolsCore
