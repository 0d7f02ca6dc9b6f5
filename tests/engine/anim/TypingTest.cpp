// The typing helpers: UTF-16 counting and cutting, with rich-text tags kept valid.

#include <gtest/gtest.h>

#include "engine/anim/Tweens.h"

namespace engine {
namespace {

TEST(Typing, CountsAndCutsByUtf16Units) {
  const std::string text = "ab\xE4\xBD\xA0\xF0\x9F\x98\x80" "c";  // a b 你 😀 c
  EXPECT_EQ(typing::Utf16Length(text), 6u);
  const char* expected[] = {"", "a", "ab", "ab\xE4\xBD\xA0", "ab\xE4\xBD\xA0",
                            "ab\xE4\xBD\xA0\xF0\x9F\x98\x80", text.c_str()};
  for (size_t n = 0; n <= 6; ++n) EXPECT_EQ(typing::Utf16Prefix(text, n, false), expected[n]) << n;
  EXPECT_EQ(typing::Utf16Prefix(text, 99, false), text);
}

TEST(Typing, RichTextTagsShowWholeAndAreClosed) {
  const std::string text = "x<color=#FF0000>ab</color>y";
  EXPECT_EQ(typing::Utf16Length(text), 27u);
  EXPECT_EQ(typing::Utf16Prefix(text, 5, true), "x");  // inside the opening tag
  EXPECT_EQ(typing::Utf16Prefix(text, 17, true), "x<color=#FF0000>a</color>");
  EXPECT_EQ(typing::Utf16Prefix(text, 27, true), text);
  EXPECT_EQ(typing::Utf16Prefix("a<unknown>b", 4, true), "a<un");  // unknown tags are plain text
}

}  // namespace
}  // namespace engine
