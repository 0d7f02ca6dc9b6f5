/*
 * Provides the launch layer's text helpers, mostly by forwarding to Client::StringUtils or the
 * shared StringCore. The number conversions run through one template that separates empty input
 * from unparsable input and logs the latter. The label helpers work on UTF-16 text: a label
 * supplies a width and a measuring function, the text is measured, and at most one line break is
 * inserted before it is turned back into UTF-8. No state is kept between calls here.
 */
#include "core/utils/LaunchStringUtils.h"

#include <algorithm>
#include <cmath>

#include "base/LogUtils.h"
#include "core/utils/Digest.h"
#include "core/utils/StringCore.h"
#include "core/utils/StringUtils.h"
#include "core/utils/Utf16.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Text.h"

namespace {

namespace Core = Client::StringCore;
using AppStrings = Client::StringUtils;

// Parse returns an optional-like result. With StringToInt, "" gives -1 silently, while "abc" logs
// "StringToInt error from abc" and gives 0, so a returned 0 may be a real zero or a failure, and
// only the log tells them apart.
template <class T, class Parse>
T Convert(std::string_view str, T emptyValue, const char* errorText, Parse parse) {
  if (str.empty()) return emptyValue;
  if (auto v = parse(str)) return *v;
  LogUtils::LogError(std::string(errorText) + std::string(str));
  return T(0);
}

// Covers opening and closing brackets in ASCII and full-width forms. All of them fit in one UTF-16
// unit, so testing single units is enough.
bool IsBracket(char16_t c) {
  return c == u'[' || c == u']' || c == u'\u3010' || c == u'\u3011' || c == u'\uFF08' || c == u'\uFF09' ||
         c == u'(' || c == u')' || c == u'\u300A' || c == u'\u300B';
}

bool IsPunctuation(char16_t c) {
  return c == u'\uFF0C' || c == u',' || c == u'\u3002' || c == u'.' || c == u'!' || c == u'\uFF01' ||
         c == u'?' || c == u'\uFF1F';
}

}  // namespace

// The joins give the same texts as the client's; each thread has its own builder.
std::string StringUtils::LinkText(std::initializer_list<std::string_view> strings) {
  return AppStrings::LinkText(strings);
}
std::string StringUtils::LinkText(const std::vector<std::string>& strings) { return AppStrings::LinkText(strings); }
std::string StringUtils::AddText(std::string_view a, std::string_view b) { return AppStrings::AddText(a, b); }
std::string StringUtils::GetPerText(std::string_view s) { return AppStrings::GetPerText(s); }
std::string StringUtils::GetColor(std::string_view t, std::string_view c) { return AppStrings::GetColor(t, c); }
std::string StringUtils::GetBraceText(std::string_view s) { return AppStrings::GetBraceText(s); }
std::string StringUtils::GetBracketsText(std::string_view c, std::string_view m) {
  return AppStrings::GetBracketsText(c, m);
}
std::string StringUtils::GetBracketsText(int c, int m) { return AppStrings::GetBracketsText(c, m); }
std::string StringUtils::GetBracketsText(std::string_view s) { return AppStrings::GetBracketsText(s); }
std::string StringUtils::GetDivideText(std::string_view c, std::string_view m) { return AppStrings::GetDivideText(c, m); }
std::string StringUtils::GetDivideText(int c, int m) { return AppStrings::GetDivideText(c, m); }
std::string StringUtils::GetColonText(std::string_view p, std::string_view s) { return AppStrings::GetColonText(p, s); }

int32_t StringUtils::StringToInt(std::string_view str) {
  return Convert<int32_t>(str, -1, "StringToInt error from ", Core::ParseInt32);
}
// Building a string_view from a null pointer is undefined, so null is turned into an empty text
// first and yields -1; the other number overloads for const char* do the same with their own empty
// value.
int32_t StringUtils::StringToInt(const char* str) { return StringToInt(std::string_view(str ? str : "")); }
uint32_t StringUtils::StringToUInt(std::string_view str) {
  return Convert<uint32_t>(str, 4294967295u, "StringToUInt error from ", Core::ParseUInt32);
}
uint32_t StringUtils::StringToUInt(const char* str) { return StringToUInt(std::string_view(str ? str : "")); }
int64_t StringUtils::StringToLong(std::string_view str) {
  return Convert<int64_t>(str, -1, "StringToLong error from ", Core::ParseInt64);
}
int64_t StringUtils::StringToLong(const char* str) { return StringToLong(std::string_view(str ? str : "")); }
uint64_t StringUtils::StringToULong(std::string_view str) {
  // The empty value is the largest uint64_t, the same number as LaunchGlobal::INVALID_ULONG, as -1
  // is for the signed conversions.
  return Convert<uint64_t>(str, UINT64_MAX, "StringToULong error from ", Core::ParseUInt64);
}
uint64_t StringUtils::StringToULong(const char* str) { return StringToULong(std::string_view(str ? str : "")); }
float StringUtils::StringToFloat(std::string_view str) {
  return Convert<float>(str, -1.0f, "StringToFloat error from ", Core::ParseFloat);
}
float StringUtils::StringToFloat(const char* str) { return StringToFloat(std::string_view(str ? str : "")); }
double StringUtils::StringToDouble(std::string_view str) {
  return Convert<double>(str, -1.0, "StringToDouble error from ", Core::ParseDouble);
}
double StringUtils::StringToDouble(const char* str) { return StringToDouble(std::string_view(str ? str : "")); }

bool StringUtils::StringToBool(std::string_view str) {
  if (str.empty()) return false;
  if (auto v = Core::ParseBool(str)) return *v;
  LogUtils::LogError("StringToBool error from " + std::string(str));
  return false;
}
bool StringUtils::StringToBool(const char* str) { return StringToBool(std::string_view(str ? str : "")); }

engine::Vec3 StringUtils::StringToVector3(std::string_view str) { return AppStrings::StringToVector3(str); }
std::vector<std::string> StringUtils::StringSplit(std::string_view s, std::string_view sep) {
  return AppStrings::StringSplit(s, sep);
}
std::vector<std::string> StringUtils::StringSplit(std::string_view s, std::string_view sep,
                                                  std::vector<std::string> attachArray) {
  // attachArray is taken by value, so moving it on avoids a second copy of the caller's list.
  return AppStrings::StringSplit(s, sep, std::move(attachArray));
}
std::string StringUtils::FormatString(std::string_view t, const std::vector<Client::TextArg>& p) {
  return Core::Format(t, p);
}
std::string StringUtils::FormatString(std::string_view t, const std::vector<std::string>& p) {
  return AppStrings::FormatString(t, p);
}
bool StringUtils::IsNumber(std::string_view key) { return Core::IsNumber(key); }
bool StringUtils::IsInt(std::string_view value) { return Core::IsInt(value); }
std::string StringUtils::TransformString(std::string_view s) { return Core::TransformString(s); }
bool StringUtils::IsValidTabString(std::string_view s) { return Core::IsValidTabString(s); }
std::string StringUtils::RemoveStringBlankSpace(std::string_view s) { return Core::RemoveBlankSpace(s); }
std::string StringUtils::GetMd5Str(std::string_view s) { return AppStrings::GetMd5Str(s); }

// The Base64 holds the number's decimal text, not its raw bytes: "MTI=" decodes to "12" and gives
// 12. Undecodable input gives 0 without a log line from here, but text that decodes to nothing
// reaches StringToInt and gives -1.
int32_t StringUtils::Base64StringToInt(std::string_view base64String) {
  auto bytes = Client::Digest::Base64Decode(base64String);
  if (!bytes) return 0;
  return StringToInt(std::string_view(*bytes));
}
// Null gives 0 here, unlike StringToInt, where null counts as empty and gives -1.
int32_t StringUtils::Base64StringToInt(const char* s) { return s ? Base64StringToInt(std::string_view(s)) : 0; }
std::string StringUtils::IntToBase64String(int32_t value) { return AppStrings::IntToBase64String(value); }

std::string StringUtils::GetTargetStr(std::string_view str) { return Core::GetTargetStr(str); }

// Walks the text one UTF-16 unit at a time, adding widths until a unit reaches the limit, then
// looks at that unit and the next one for a bracket or punctuation. With 10-pixel characters and a
// width of 30, "abc,d" stops at 'c' (20 + 10 is not below 30), sees the comma after it and returns
// "a\nbc,d". Text that fits, or that has no such character from the limit onwards, comes back
// unchanged.
std::string StringUtils::GetTrueLineString(float width, const MeasureText& measure, std::string_view strstr) {
  std::u16string chars = Client::Utf16::FromUtf8(strstr);
  if (!measure) return std::string(strstr);
  int total = measure(chars);
  // Rounds down to whole pixels, as measure returns whole pixels: 100.7 becomes 100.
  int available = static_cast<int>(std::floor(width));
  if (available < 0 || total <= available) return std::string(strstr);
  int running = 0;
  const int n = static_cast<int>(chars.size());
  for (int i = 0; i < n; ++i) {
    int w = measure(std::u16string_view(chars).substr(i, 1));
    if (running + w < available) {
      running += w;
      continue;
    }
    bool nextBracket = i + 1 < n && IsBracket(chars[i + 1]);
    // Brackets are tested before punctuation, because InsertString also steps back over a run of
    // brackets. At i = 0 the index is -1, which InsertString clamps to the start.
    if (IsBracket(chars[i]) || nextBracket) return InsertString(IsBracket, chars, i - 1);
    bool nextPunct = i + 1 < n && IsPunctuation(chars[i + 1]);
    if (IsPunctuation(chars[i]) || nextPunct) {
      // The character before the overflow moves down with the punctuation; a
      // break before the very first character is placed at the start.
      chars.insert(static_cast<size_t>(std::max(i - 1, 0)), 1, u'\n');
      return Client::Utf16::ToUtf8(chars);
    }
  }
  return std::string(strstr);
}

std::string StringUtils::GetTrueLineString(const engine::Text& label, std::string_view strstr) {
  const engine::FontFace* font = label.font();
  const int size = label.fontSize();
  const engine::RectTransform* rect = label.rectTransform();
  // A label without a rectangle counts as 0 pixels wide. A label without a font measures 0 for any
  // text, so for a width of 0 or more the text is returned unchanged.
  const float width = rect ? rect->rect().width : 0.0f;
  return GetTrueLineString(
      width, [font, size](std::u16string_view text) { return GetStringLengthInText(text, font, size); }, strstr);
}

int StringUtils::GetStringLengthInText(std::u16string_view text, const engine::FontFace* font, int size) {
  if (!font) return 0;
  int total = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
      // = 0x1F600. The extra ++i keeps the low half from being visited again.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      continue;  // half a pair has no glyph
    }
    // Each advance is rounded before it is added, so three glyphs of 7.4 pixels count 21, not 22.
    // Changing this to round the sum would make the total differ from widths added up character by
    // character in GetTrueLineString.
    if (font->HasGlyph(cp)) total += static_cast<int>(std::lround(font->Advance(cp, static_cast<float>(size))));
  }
  return total;
}

int StringUtils::GetStringLengthInText(std::string_view text, const engine::FontFace* font, int size) {
  return GetStringLengthInText(Client::Utf16::FromUtf8(text), font, size);
}

// The step to the left stops at index 1, so a run of brackets never pulls the break to the very
// start: "a((b" with index 3 moves to 2, then 1, and gives "a\n((b". An empty pattern leaves the
// index where it is. str is a by-value copy, so the caller's text is not changed.
std::string StringUtils::InsertString(const std::function<bool(char16_t)>& pattern, std::u16string str, int index) {
  int j = index;
  while (j - 1 >= 1 && j - 1 < static_cast<int>(str.size()) && pattern && pattern(str[j - 1])) --j;
  // Brings a negative index to the start and one past the end to the end, since insert throws for
  // a position beyond the size.
  j = std::clamp(j, 0, static_cast<int>(str.size()));
  str.insert(static_cast<size_t>(j), 1, u'\n');
  return Client::Utf16::ToUtf8(str);
}
