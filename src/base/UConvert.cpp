/*
 * Converts between bytes, text and numbers without keeping any state. The integer readers and
 * writers rest on two big-endian templates, and indexed reads pass a bounds check before they
 * touch a byte. A caller decodes a sequence by handing the same index from one read to the next.
 * The base64 functions test the form of the text first and use that to decide whether to convert
 * it or return it as it is.
 */
#include "base/UConvert.h"

#include <bit>
#include <charconv>
#include <stdexcept>

#include "base/LogManager.h"
#include "base/Base64.h"

namespace Client::Framework {

namespace {

bool IsBase64Char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

void Need(UConvert::Bytes bytes, int32_t index, size_t count) {
  // The sign is tested before the cast, since a negative index would become a huge size_t and the
  // sum could wrap to a small number. With 6 bytes, reading 4 at index 2 passes and at index 3
  // throws.
  if (index < 0 || static_cast<size_t>(index) + count > bytes.size())
    throw std::out_of_range("UConvert: reading " + std::to_string(count) + " bytes at " + std::to_string(index) +
                            " of " + std::to_string(bytes.size()));
}

template <class T>
T ReadBigEndian(UConvert::Bytes bytes, int32_t& index) {
  // Throws before index is advanced, so a failed read leaves the caller's position unchanged.
  Need(bytes, index, sizeof(T));
  uint64_t v = 0;
  // Each step moves the earlier bytes up by eight bits: 01 02 gives 258. The sign appears only in
  // the final cast, where FF FE becomes -2 for int16_t.
  for (size_t i = 0; i < sizeof(T); ++i) v = (v << 8) | bytes[static_cast<size_t>(index) + i];
  index += static_cast<int32_t>(sizeof(T));
  return static_cast<T>(v);
}

template <class T>
std::vector<uint8_t> WriteBigEndian(T value) {
  std::vector<uint8_t> out(sizeof(T));
  auto v = static_cast<std::make_unsigned_t<T>>(value);
  // Fills from the last byte backwards, lowest eight bits first, so int16_t 258 gives 01 02. The
  // decrement sits in the condition because an unsigned i can never drop below zero.
  for (size_t i = sizeof(T); i-- > 0;) {
    out[i] = static_cast<uint8_t>(v & 0xFFu);
    v = static_cast<decltype(v)>(v >> 8);
  }
  return out;
}

std::string_view TrimView(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

float ParseFloatPart(std::string_view part) {
  std::string_view s = TrimView(part);
  // std::from_chars accepts neither leading blanks nor a plus sign, so both are removed
  // beforehand.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The end test refuses leftovers: "1.5f" throws instead of reading as 1.5.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size())
    throw std::invalid_argument("GetVector3: \"" + std::string(part) + "\" is not a number");
  return v;
}

}  // namespace

int16_t UConvert::GetShort(Bytes bytes, int32_t& index) { return ReadBigEndian<int16_t>(bytes, index); }
int32_t UConvert::GetInt(Bytes bytes, int32_t& index) { return ReadBigEndian<int32_t>(bytes, index); }
int64_t UConvert::GetLong(Bytes bytes, int32_t& index) { return ReadBigEndian<int64_t>(bytes, index); }

std::vector<uint8_t> UConvert::GetBytes(int16_t value) { return WriteBigEndian(value); }
std::vector<uint8_t> UConvert::GetBytes(int32_t value) { return WriteBigEndian(value); }
std::vector<uint8_t> UConvert::GetBytes(int64_t value) { return WriteBigEndian(value); }
std::vector<uint8_t> UConvert::GetBytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string UConvert::GetString(Bytes bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string UConvert::GetString(Bytes bytes, int32_t& index) {
  // Works on a copy, so a bad length or a short buffer leaves the caller's index at the length
  // prefix. For 00 02 68 69 read from index 0, the text is "hi" and index ends at 4.
  int32_t at = index;
  const int16_t length = GetShort(bytes, at);
  if (length < 0) throw std::out_of_range("UConvert: negative string length " + std::to_string(length));
  Need(bytes, at, static_cast<size_t>(length));
  std::string text(bytes.begin() + at, bytes.begin() + at + length);
  index = at + length;
  return text;
}

engine::Vec3 UConvert::GetVector3(const std::string& text) {
  std::string_view s = text;
  // Each bracket is optional on its own, so "1,2,3" and "(1,2,3)" give the same vector.
  if (!s.empty() && s.front() == '(') s.remove_prefix(1);
  if (!s.empty() && s.back() == ')') s.remove_suffix(1);
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t comma = s.find(',', start);
    // A trailing comma yields an empty last part: "1,2," has three parts and throws in
    // ParseFloatPart, while "1,2" has two and gives the zero vector.
    parts.push_back(s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 3) return engine::Vec3();
  return engine::Vec3(ParseFloatPart(parts[0]), ParseFloatPart(parts[1]), ParseFloatPart(parts[2]));
}

bool UConvert::IsBase64(const std::string& text) {
  if (text.empty()) return false;
  // Blanks at the ends are left out of the length only; the match below covers the whole text, so
  // they still make the result false. "abc=" passes, "abc" fails here.
  if (TrimView(text).size() % 4 != 0) return false;
  // The pattern ^[a-zA-Z0-9+/]*={0,3}$, matched by hand: a backtracking regex
  // engine recurses once per character and overflows the stack on long texts.
  size_t i = 0;
  while (i < text.size() && IsBase64Char(text[i])) ++i;
  for (int pad = 0; pad < 3 && i < text.size() && text[i] == '='; ++pad) ++i;
  return i == text.size();
}

std::string UConvert::EncodeBase64(const std::string& text) {
  if (IsBase64(text)) return text;
  return Digest::Base64Encode(text);
}

std::string UConvert::DecodeBase64(const std::string& text) {
  if (!IsBase64(text)) return text;
  // IsBase64 judges only the form, so the decoder can still give no result; that case is logged
  // and the input returned.
  if (auto decoded = Digest::Base64Decode(text)) return *decoded;
  LogManager::LogException(std::invalid_argument("invalid base64 text"));
  return text;
}

bool UConvert::GetBitIndex(uint8_t value, int32_t index) {
  // The mask folds every index into 0..31, negative ones included: 33 tests bit 1 and -1 becomes
  // 31. Positions 8 to 31 lie outside a byte and give false.
  const int bit = index & 31;
  return bit < 8 && ((value >> bit) & 1u) != 0;
}

int32_t UConvert::ByteHasCount(int32_t value) {
  return value > 0 ? std::popcount(static_cast<uint32_t>(value)) : 0;
}

int32_t UConvert::Translate(NameTable names, const std::string& name) {
  if (name.empty()) {
    LogManager::Log("key is null or empty!");
    return -1;
  }
  // A linear search in table order: the first entry wins if a name occurs twice. A member whose
  // own value is -1 looks the same as an unknown name.
  for (const auto& [n, v] : names)
    if (n == name) return v;
  return -1;
}

}  // namespace Client::Framework
