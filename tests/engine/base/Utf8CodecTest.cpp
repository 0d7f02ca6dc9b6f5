#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Utf8Codec.h"

using namespace engine::utf8;

namespace {

struct DecodeCase {
  std::string_view bytes;
  // What each rule reads at the first byte: the code point, or kBad for
  // malformed (U+FFFD, one byte).
  char32_t strict;
  char32_t lenient;
  size_t length;  // the length of a sequence read (by either rule)
};

constexpr char32_t kBad = 0xFFFFFFFF;

// Every byte sequence is named by its bytes, so a failing row says which one.
const DecodeCase kDecodeCases[] = {
    {std::string_view("\0", 1), 0x00, 0x00, 1},
    {"A", 0x41, 0x41, 1},
    {"\x7F", 0x7F, 0x7F, 1},
    {"\xC2\x80", 0x80, 0x80, 2},
    {"\xC3\xA9", 0xE9, 0xE9, 2},
    {"\xDF\xBF", 0x7FF, 0x7FF, 2},
    {"\xE0\xA0\x80", 0x800, 0x800, 3},
    {"\xE7\xBC\x96", 0x7F16, 0x7F16, 3},  // 编
    {"\xED\x9F\xBF", 0xD7FF, 0xD7FF, 3},
    {"\xEE\x80\x80", 0xE000, 0xE000, 3},
    {"\xEF\xBF\xBD", 0xFFFD, 0xFFFD, 3},  // a real U+FFFD is not malformed
    {"\xEF\xBF\xBF", 0xFFFF, 0xFFFF, 3},
    {"\xF0\x90\x80\x80", 0x10000, 0x10000, 4},
    {"\xF0\x9F\x98\x80", 0x1F600, 0x1F600, 4},
    {"\xF4\x8F\xBF\xBF", 0x10FFFF, 0x10FFFF, 4},
    // Overlong forms: the lenient rule takes their value.
    {"\xC0\x80", kBad, 0x00, 2},
    {"\xC0\xAF", kBad, 0x2F, 2},
    {"\xC1\xBF", kBad, 0x7F, 2},
    {"\xE0\x80\x80", kBad, 0x00, 3},
    {"\xE0\x9F\xBF", kBad, 0x7FF, 3},
    {"\xF0\x80\x80\x80", kBad, 0x00, 4},
    {"\xF0\x8F\xBF\xBF", kBad, 0xFFFF, 4},
    // Surrogates.
    {"\xED\xA0\x80", kBad, 0xD800, 3},
    {"\xED\xAF\xBF", kBad, 0xDBFF, 3},
    {"\xED\xB0\x80", kBad, 0xDC00, 3},
    {"\xED\xBF\xBF", kBad, 0xDFFF, 3},
    // Past U+10FFFF.
    {"\xF4\x90\x80\x80", kBad, 0x110000, 4},
    {"\xF5\x80\x80\x80", kBad, 0x140000, 4},
    {"\xF7\xBF\xBF\xBF", kBad, 0x1FFFFF, 4},
    // Not of UTF-8's shape: malformed under both rules.
    {"\x80", kBad, kBad, 1},
    {"\xBF\x80", kBad, kBad, 1},
    {"\xF8\x88\x80\x80\x80", kBad, kBad, 1},
    {"\xFC\x84\x80\x80\x80\x80", kBad, kBad, 1},
    {"\xFE", kBad, kBad, 1},
    {"\xFF", kBad, kBad, 1},
    // Cut short by the end of the text.
    {"\xC3", kBad, kBad, 1},
    {"\xE7\xBC", kBad, kBad, 1},
    {"\xF0\x9F\x98", kBad, kBad, 1},
    {"\xED\xA0", kBad, kBad, 1},
    // A byte that is not a continuation where one must be.
    {"\xC3\x41", kBad, kBad, 1},
    {"\xC3\xC3\xA9", kBad, kBad, 1},
    {"\xE7\x41\x96", kBad, kBad, 1},
    {"\xE7\xBC\x41", kBad, kBad, 1},
    {"\xF0\x9F\x98\x41", kBad, kBad, 1},
    {"\xF0\x9F\xC3\xA9", kBad, kBad, 1},
};

std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 0xF];
  }
  return out;
}

void ExpectRead(const DecodeCase& c, Rule rule, char32_t want) {
  const Decoded d = DecodeAt(c.bytes, 0, rule);
  if (want == kBad) {
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.cp, U'\uFFFD');
    EXPECT_EQ(d.length, 1u);
  } else {
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(static_cast<uint32_t>(d.cp), static_cast<uint32_t>(want));
    EXPECT_EQ(d.length, c.length);
  }
}

}  // namespace

TEST(Utf8Codec, DecodesEachSequenceByItsRule) {
  for (const DecodeCase& c : kDecodeCases) {
    SCOPED_TRACE(Hex(c.bytes));
    {
      SCOPED_TRACE("strict");
      ExpectRead(c, Rule::kStrict, c.strict);
    }
    {
      SCOPED_TRACE("lenient");
      ExpectRead(c, Rule::kLenient, c.lenient);
    }
    // Whole-text validity is the strict rule over the text.
    EXPECT_EQ(IsValid(c.bytes), c.strict != kBad && c.length == c.bytes.size());
  }
}

TEST(Utf8Codec, DecodesInsideATextAtTheGivenPlace) {
  const std::string text = "a\xC3\xA9\xE7\xBC\x96\x80\xF0\x9F\x98\x80";
  size_t pos = 0;
  std::u32string read;
  std::string flags;
  while (pos < text.size()) {
    const Decoded d = DecodeAt(text, pos, Rule::kStrict);
    read += d.cp;
    flags += d.ok ? '+' : '-';
    pos += d.length;
  }
  EXPECT_EQ(read, U"a\u00E9\u7F16\uFFFD\U0001F600");
  EXPECT_EQ(flags, "+++-+");
  EXPECT_EQ(pos, text.size());
  // A sequence that reaches past the view's end is cut short, whatever lies beyond it.
  EXPECT_FALSE(DecodeAt(std::string_view(text).substr(0, 5), 3, Rule::kLenient).ok);
}

TEST(Utf8Codec, IsValidOverWholeTexts) {
  EXPECT_TRUE(IsValid(""));
  EXPECT_TRUE(IsValid("plain ascii"));
  EXPECT_TRUE(IsValid("编程 a\U0001F600 \u00E9"));
  EXPECT_FALSE(IsValid("ok\x80ok"));
  EXPECT_FALSE(IsValid("ok\xE7\xBC"));                // cut at the end
  EXPECT_FALSE(IsValid("a\xED\xA0\x80\xED\xB0\x80"));  // a surrogate pair written as two sequences
  EXPECT_FALSE(IsValid("\xC0\xAF"));
}

TEST(Utf8Codec, EncodesEachCodePoint) {
  struct Case {
    char32_t cp;
    std::string_view bytes;
    bool scalar;  // a Unicode scalar value: strict reads give it back too
  };
  const Case cases[] = {
      {0x00, std::string_view("\0", 1), true},
      {0x41, "A", true},
      {0x7F, "\x7F", true},
      {0x80, "\xC2\x80", true},
      {0x7FF, "\xDF\xBF", true},
      {0x800, "\xE0\xA0\x80", true},
      {0x7F16, "\xE7\xBC\x96", true},
      {0xD7FF, "\xED\x9F\xBF", true},
      {0xFFFD, "\xEF\xBF\xBD", true},
      {0xFFFF, "\xEF\xBF\xBF", true},
      {0x10000, "\xF0\x90\x80\x80", true},
      {0x1F600, "\xF0\x9F\x98\x80", true},
      {0x10FFFF, "\xF4\x8F\xBF\xBF", true},
      // No UTF-8 form: written in the shape of their bits.
      {0xD800, "\xED\xA0\x80", false},
      {0xDFFF, "\xED\xBF\xBF", false},
      {0x110000, "\xF4\x90\x80\x80", false},
      {0x1FFFFF, "\xF7\xBF\xBF\xBF", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<uint32_t>(c.cp));
    std::string out = "x";
    Append(out, c.cp);
    EXPECT_EQ(Hex(out), Hex("x" + std::string(c.bytes)));
    const Decoded lenient = DecodeAt(out, 1, Rule::kLenient);
    EXPECT_TRUE(lenient.ok);
    EXPECT_EQ(static_cast<uint32_t>(lenient.cp), static_cast<uint32_t>(c.cp));
    EXPECT_EQ(lenient.length, c.bytes.size());
    EXPECT_EQ(DecodeAt(out, 1, Rule::kStrict).ok, c.scalar);
  }
}
