/*
 * Parses numbers and flags from text and rewrites texts, independent of the locale. A text that
 * does not parse gives an empty optional. The integer parsers share one step that trims the text
 * and splits off the sign, then leave overflow to from_chars. Most rewriting goes through
 * ReplaceAll on the UTF-8 bytes, while RemoveBlankSpace decodes to UTF-16 because it must
 * recognise blanks beyond ASCII.
 */
#include "core/utils/StringCore.h"

#include <charconv>
#include <limits>

#include "core/utils/Utf16.h"

namespace Client::StringCore {
namespace {

bool IsAsciiBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsAsciiBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsAsciiBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits an integer text into its sign and its digits; false when the text is
// not an optional sign followed by one or more digits.
bool IntegerParts(std::string_view s, bool& negative, std::string_view& digits) {
  // Blanks may surround the number but not follow its sign: " -5 " passes and "- 5" does not.
  // digits is set only on success and points into the caller's text.
  s = Trim(s);
  negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  for (char c : s)
    if (!IsDigit(c)) return false;
  digits = s;
  return true;
}

template <class T>
std::optional<T> ParseSigned(std::string_view s) {
  bool negative = false;
  std::string_view digits;
  if (!IntegerParts(s, negative, digits)) return std::nullopt;
  using U = std::make_unsigned_t<T>;
  U magnitude = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
  // The magnitude is read unsigned because the lowest value is one larger than the highest: for 32
  // bits, "-2147483648" passes with a limit of 2147483648, while "2147483648" exceeds 2147483647.
  U limit = negative ? U(std::numeric_limits<T>::max()) + 1 : U(std::numeric_limits<T>::max());
  if (magnitude > limit) return std::nullopt;
  // The lowest value is returned directly, since its magnitude does not fit in T and could not be
  // negated there.
  if (negative) return magnitude == limit ? std::numeric_limits<T>::min() : T(-T(magnitude));
  return T(magnitude);
}

template <class T>
std::optional<T> ParseUnsigned(std::string_view s) {
  bool negative = false;
  std::string_view digits;
  if (!IntegerParts(s, negative, digits)) return std::nullopt;
  T value = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
  if (negative && value != 0) return std::nullopt;  // "-0" is zero, anything else is below range
  return value;
}

template <class T>
std::optional<T> ParseFloating(std::string_view s) {
  s = Trim(s);
  // from_chars takes neither a leading plus nor commas, so a cleaned copy is built for it:
  // "+1,234.5" becomes "1234.5".
  std::string text;
  text.reserve(s.size());
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') text += '-';
    ++i;
  }
  size_t mantissaDigits = 0;
  // whole part, with thousands separators
  while (i < s.size() && (IsDigit(s[i]) || s[i] == ',')) {
    if (s[i] != ',') {
      text += s[i];
      ++mantissaDigits;
    }
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    text += '.';
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      text += s[i++];
      ++mantissaDigits;
    }
  }
  // One digit on either side of the point is enough, so "5." and ".5" pass and "." fails. This
  // also ensures that text is not empty when front() is called below.
  if (mantissaDigits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    text += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) text += s[i++];
    size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) {
      text += s[i++];
      ++expDigits;
    }
    // An exponent mark needs digits after it: "1e" and "1e+" are refused.
    if (expDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  if (text.front() == '.' || (text.size() > 1 && text[0] == '-' && text[1] == '.')) {
    text.insert(text.front() == '-' ? 1 : 0, "0");  // from_chars needs a leading digit
  }
  T value{};
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  // A value out of range for T ends here as well: "1e40" parses as a double but not as a float.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// Folds only ASCII letters; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// White space as the pattern "\s" knows it, for a decoded UTF-16 unit.
bool IsUnicodeBlank(char16_t c) {
  // Each of these blanks takes a single UTF-16 unit, so units can be tested one by one without
  // joining surrogate pairs.
  return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view s) { return ParseSigned<int32_t>(s); }
std::optional<uint32_t> ParseUInt32(std::string_view s) { return ParseUnsigned<uint32_t>(s); }
std::optional<int64_t> ParseInt64(std::string_view s) { return ParseSigned<int64_t>(s); }
std::optional<uint64_t> ParseUInt64(std::string_view s) { return ParseUnsigned<uint64_t>(s); }
std::optional<float> ParseFloat(std::string_view s) { return ParseFloating<float>(s); }
std::optional<double> ParseDouble(std::string_view s) { return ParseFloating<double>(s); }

std::optional<bool> ParseBool(std::string_view s) {
  s = Trim(s);
  if (EqualsIgnoreCase(s, "true")) return true;
  if (EqualsIgnoreCase(s, "false")) return false;
  return std::nullopt;
}

// Appends to parts without clearing it. Empty pieces are kept, so "a,,b" split at "," gives "a",
// "" and "b", and an empty source gives one empty piece.
void Split(std::string_view source, std::string_view separator, std::vector<std::string>& parts) {
  // An empty separator would be found at start again and again without moving on, so the source is
  // added whole.
  if (separator.empty()) {
    parts.emplace_back(source);
    return;
  }
  size_t start = 0;
  for (;;) {
    size_t at = source.find(separator, start);
    if (at == std::string_view::npos) {
      parts.emplace_back(source.substr(start));
      return;
    }
    parts.emplace_back(source.substr(start, at - start));
    start = at + separator.size();
  }
}

// Works in one pass from left to right and does not search the inserted text again, so replacing
// "a" with "aa" comes to an end.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  if (from.empty()) return std::string(text);
  out.reserve(text.size());
  size_t start = 0;
  for (;;) {
    size_t at = text.find(from, start);
    if (at == std::string_view::npos) break;
    out.append(text.substr(start, at - start));
    out.append(to);
    start = at + from.size();
  }
  out.append(text.substr(start));
  return out;
}

std::string Format(std::string_view target, const std::vector<TextArg>& args) {
  if (target.empty()) return std::string();
  std::string text(target);
  // Runs from the highest number down so that "%1" cannot eat the start of "%12". Text inserted
  // for a higher number is still searched for the lower ones. Counting i from size to 1 keeps the
  // unsigned index from wrapping.
  for (size_t i = args.size(); i >= 1; --i) {
    const TextArg& arg = args[i - 1];
    // An argument without a value leaves its placeholder in the text.
    if (!arg) continue;
    text = ReplaceAll(text, "%" + std::to_string(i), *arg);
  }
  return text;
}

// Accepts digits only, of whatever length, so a true result does not promise that ParseInt32
// succeeds: "99999999999" passes here but is out of range there.
bool IsNumber(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key)
    if (!IsDigit(c)) return false;
  return true;
}

bool IsInt(std::string_view value) {
  if (!value.empty() && (value.front() == '+' || value.front() == '-')) value.remove_prefix(1);
  for (char c : value)
    if (!IsDigit(c)) return false;
  return true;
}

std::string TransformString(std::string_view s) { return ReplaceAll(ReplaceAll(s, "&n", "\n"), "&r", " "); }

bool IsValidTabString(std::string_view s) { return !s.empty() && s != "-1"; }

std::string RemoveBlankSpace(std::string_view s) {
  // A blank such as U+3000 is three bytes in UTF-8 but one unit here, so it can be dropped whole.
  // Blanks inside the text go too, not just those at the ends.
  std::u16string units = Utf16::FromUtf8(s);
  std::u16string kept;
  kept.reserve(units.size());
  for (char16_t c : units)
    if (!IsUnicodeBlank(c)) kept += c;
  return Utf16::ToUtf8(kept);
}

std::string GetTargetStr(std::string_view s) {
  // The order decides overlapping marks: "#$#" becomes "<#", because "#$" is replaced before "$#"
  // is looked for.
  std::string t = ReplaceAll(s, "#$", "<");
  t = ReplaceAll(t, "$#", ">");
  t = ReplaceAll(t, " ", "\u00A0");
  return ReplaceAll(t, "\\n", "\n");
}

}  // namespace Client::StringCore
